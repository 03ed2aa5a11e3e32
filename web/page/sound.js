// The speaker's samples (48 kHz, 16-bit) from the worker's ring to the page's sound output.
// While the ring is empty the last sample is held, which does not click.
//
// The ring's header, of 32-bit words (see page.js): [0] written, [1] read, [2] sound is on,
// [3] the output's rest (REST), [4] how many samples the output is behind by, to be made up in
// held levels, [5] how many more it holds than it would had it played on (worker.js).
const REST = { PLAYING: 0, RESTING: 1, WAKING: 2 };
// The output holding one level this long goes to rest: the page suspends it, and it costs nothing
// until sound comes again (worker.js wakes it).
const QUIET_FOR_REST_SAMPLES = 5 * 48000;

class SpeakerProcessor extends AudioWorkletProcessor {
  constructor(options) {
    super();
    const sound = options.processorOptions.sound;
    this.header = new Int32Array(sound, 0, 8);
    this.ring = new Int16Array(sound, 32);
    this.last = 0;
    this.quiet = 0;  // samples the output has held its level for
  }

  process(inputs, outputs) {
    const { header, ring } = this;
    const out = outputs[0][0];
    // Woken: it holds more than it would had it played on, and makes that up by passing over
    // held levels, never over sound.
    if (Atomics.load(header, 3) === REST.WAKING) {
      Atomics.store(header, 4, Atomics.load(header, 4) + Atomics.load(header, 5));
      Atomics.store(header, 3, REST.PLAYING);
    }
    let behind = Atomics.load(header, 4);
    let read = Atomics.load(header, 1);
    const write = Atomics.load(header, 0);
    const before = this.last;
    let changed = false;
    for (let i = 0; i < out.length; i++) {
      while (behind > 0 && read < write && ring[read % ring.length] === this.last) {
        read++;
        behind--;
      }
      if (read < write) {
        const sample = ring[read++ % ring.length];
        changed ||= sample !== this.last;
        this.last = sample;
      }
      out[i] = this.last / 32768;
    }
    Atomics.store(header, 1, read);
    if (behind !== Atomics.load(header, 4)) Atomics.store(header, 4, behind);
    this.quiet = changed || before !== this.last ? 0 : this.quiet + out.length;
    if (this.quiet >= QUIET_FOR_REST_SAMPLES && this.quiet - out.length < QUIET_FOR_REST_SAMPLES)
      this.port.postMessage({ type: 'quiet', read, level: this.last });
    return true;
  }
}

registerProcessor('speaker', SpeakerProcessor);
