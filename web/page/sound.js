// The speaker's samples (48 kHz, 16-bit) from the worker's ring to the page's sound output.
// While the ring is empty the last sample is held, which does not click.
class SpeakerProcessor extends AudioWorkletProcessor {
  constructor(options) {
    super();
    const sound = options.processorOptions.sound;
    this.header = new Int32Array(sound, 0, 4);
    this.ring = new Int16Array(sound, 16);
    this.last = 0;
  }

  process(inputs, outputs) {
    const out = outputs[0][0];
    let read = Atomics.load(this.header, 1);
    const write = Atomics.load(this.header, 0);
    for (let i = 0; i < out.length; i++) {
      if (read < write) this.last = this.ring[read++ % this.ring.length] / 32768;
      out[i] = this.last;
    }
    Atomics.store(this.header, 1, read);
    return true;
  }
}

registerProcessor('speaker', SpeakerProcessor);
