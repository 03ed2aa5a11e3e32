// The page of the browser build: runs the program in a worker (worker.js), shows its pictures,
// plays its sound, and hands it the keys and controllers by position. The player's own data file
// stays in this browser (IndexedDB) and is never sent anywhere.
'use strict';

const INPUT_SLOTS = 256;
const PICTURE_DOTS = 1024 * 512;  // per picture; two are kept
const PICTURES_HEADER_BYTES = 32;
const SOUND_SAMPLES = 1 << 15;
const SOUND_HEADER_BYTES = 32;
// The sound output's rest (sound.js).
const REST = { PLAYING: 0, RESTING: 1, WAKING: 2 };
const KIND = { KEY: 0, BUTTON: 1, FOCUS_LOST: 2, AXIS: 3, SCREEN: 4, ACTION: 5 };
const SCREEN_PATH = '/screen.txt';
const RECORD_PATH = '/record.txt';
const FILM_PATH = '/film.rec';

const canvas = document.getElementById('picture');
// The host's overlay (a note, a film's position bar), which the program draws on a layer of its
// own over the picture, never into it.
const overlay = document.getElementById('overlay');
const overlayContext = overlay.getContext('2d');
const notice = document.getElementById('notice');
const ended = document.getElementById('ended');

// Shared with the worker: the input queue ([0] written, [1] read, [2] a count that wakes the
// worker, the words from [8]), the pictures ([0] how many, [1] width, [2] height, [3] how the
// picture's lines are shown (painter.js), [4 + 2 * slot] and [5 + 2 * slot] the rows that changed in
// that slot's picture, then from byte 32 two pictures of RGBA dots) and the sound ring ([0] written,
// [1] read, [2] sound is on, [3] to [5] the output's rest (sound.js), the samples from byte 32).
const shared = {
  input: new SharedArrayBuffer(4 * (8 + INPUT_SLOTS)),
  pictures: new SharedArrayBuffer(PICTURES_HEADER_BYTES + 2 * 4 * PICTURE_DOTS),
  sound: new SharedArrayBuffer(SOUND_HEADER_BYTES + 2 * SOUND_SAMPLES),
};
const inputWords = new Int32Array(shared.input);
const pictureHeader = new Int32Array(shared.pictures, 0, PICTURES_HEADER_BYTES / 4);
const soundHeader = new Int32Array(shared.sound, 0, SOUND_HEADER_BYTES / 4);

let worker = null;
let tables = null;
let running = null;  // { resolve } of the run under way
let lastRecord = null;
let runOutput = '';  // what the run under way has written to standard output and error
const status = { firstPicture_ms: null, runs: 0, output: '', files: {}, exits: [], kept: {}, travels: [] };

function send(word) {
  const write = Atomics.load(inputWords, 0);
  if (write - Atomics.load(inputWords, 1) >= INPUT_SLOTS) return;  // the worker has stopped taking
  inputWords[8 + (write % INPUT_SLOTS)] = word;
  Atomics.store(inputWords, 0, write + 1);
  Atomics.add(inputWords, 2, 1);
  Atomics.notify(inputWords, 2);
}

// The word of src/host/web/page_input.h.
function pack(kind, number, down, { ctrl = false, alt = false, repeat = false, value = 0 } = {}) {
  return (number & 0x1ff) | (alt << 9) | (down << 10) | (ctrl << 11) | (repeat << 12) | (kind << 13) | ((value & 0xffff) << 16);
}

function onWorkerMessage(event) {
  const message = event.data;
  switch (message.type) {
    case 'tables':
      tables = message;
      tablesReady();
      break;
    case 'fullscreen':
      toggleFullscreen();
      break;
    case 'first-picture':
      // from the start of the page's load to the first picture on it
      if (status.firstPicture_ms === null) status.firstPicture_ms = message.at - performance.timeOrigin;
      break;
    case 'output':
      status.output += message.text;
      runOutput += message.text;
      (message.stream === 'stderr' ? console.warn : console.log)(message.text.trimEnd());
      break;
    case 'file':
      status.files[message.path] = message.bytes;
      if (message.path === RECORD_PATH) lastRecord = message.bytes;
      if (message.path === SCREEN_PATH) screenWanted.splice(0).forEach((resolve) => resolve(new TextDecoder().decode(message.bytes)));
      break;
    case 'keep':
      // A save or a game kept for the hall of fame: kept under the name the program gave it, for
      // every run from now on.
      status.kept[message.path] = message.bytes;
      keptFile(message.path, message.bytes)
        .then(() => document.dispatchEvent(new CustomEvent('vortane-kept', { detail: message.path })))
        .catch((error) => console.warn(`${message.path} not kept: ${error.message}`));
      break;
    case 'forget':
      // A kept game the hall of fame keeps no longer.
      delete status.kept[message.path];
      forgetKeptFile(message.path).catch((error) => console.warn(`${message.path} not forgotten: ${error.message}`));
      break;
    case 'travel':
      status.travels.push(message.at);
      break;
    case 'overlay':
      overlay.width = message.width;
      overlay.height = message.height;
      overlayContext.clearRect(0, 0, overlay.width, overlay.height);
      break;
    case 'overlay-part':
      overlayContext.putImageData(new ImageData(message.dots, message.width, message.height), message.x, message.y);
      break;
    case 'exit':
      Object.assign(status.files, message.files);
      if (message.files[RECORD_PATH]) lastRecord = message.files[RECORD_PATH];
      status.exits.push({ code: message.code, wall_ms: message.wall_ms });
      screenWanted.splice(0).forEach((resolve) => resolve(null));
      if (running) running.resolve(message);
      running = null;
      break;
  }
}

let tablesReady;
const tablesLoaded = new Promise((resolve) => { tablesReady = resolve; });

// A worker of its own for each program that is left while it runs: the one under way is inside
// the program and takes no message.
function startWorker() {
  worker?.terminate();
  worker = new Worker('worker.js');
  worker.onmessage = onWorkerMessage;
  running = null;
  overlayContext.clearRect(0, 0, overlay.width, overlay.height);
  if (!tables) worker.postMessage({ type: 'tables' });
}
startWorker();

// --- the data file ---------------------------------------------------------------------------

function database() {
  return new Promise((resolve, reject) => {
    const request = indexedDB.open('vortane', 1);
    request.onupgradeneeded = () => request.result.createObjectStore('files');
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });
}

// The player's data file as kept (undefined: none), or keeps `value` (null: forgets it). Settles
// once the transaction has completed: a write whose request has succeeded is not yet kept, and
// the reload that follows it would abort it.
async function storedDataFile(value) {
  const db = await database();
  return new Promise((resolve, reject) => {
    const transaction = db.transaction('files', value === undefined ? 'readonly' : 'readwrite');
    const store = transaction.objectStore('files');
    const request = value === undefined ? store.get('VORTANE.EXE') : value === null ? store.delete('VORTANE.EXE') : store.put(value, 'VORTANE.EXE');
    transaction.oncomplete = () => resolve(request.result);
    transaction.onerror = () => reject(transaction.error ?? request.error);
    transaction.onabort = () => reject(transaction.error ?? new Error('the write was abandoned'));
  });
}

// The saves the program has asked the page to keep: { '/slot-1.rec': bytes, ... }, or keeps one.
// They share the data file's store, their names beginning with '/'.
async function keptFiles() {
  const db = await database();
  return new Promise((resolve, reject) => {
    const transaction = db.transaction('files', 'readonly');
    const store = transaction.objectStore('files');
    const kept = {};
    const request = store.openCursor();
    request.onsuccess = () => {
      const cursor = request.result;
      if (!cursor) return;
      if (String(cursor.key).startsWith('/')) kept[cursor.key] = new Uint8Array(cursor.value);
      cursor.continue();
    };
    transaction.oncomplete = () => resolve(kept);
    transaction.onerror = () => reject(transaction.error);
  });
}

async function keptFile(path, bytes) {
  const db = await database();
  return new Promise((resolve, reject) => {
    const transaction = db.transaction('files', 'readwrite');
    transaction.objectStore('files').put(bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.length), path);
    transaction.oncomplete = resolve;
    transaction.onerror = () => reject(transaction.error);
    transaction.onabort = () => reject(transaction.error ?? new Error('the write was abandoned'));
  });
}

async function forgetKeptFile(path) {
  const db = await database();
  return new Promise((resolve, reject) => {
    const transaction = db.transaction('files', 'readwrite');
    transaction.objectStore('files').delete(path);
    transaction.oncomplete = resolve;
    transaction.onerror = () => reject(transaction.error);
    transaction.onabort = () => reject(transaction.error ?? new Error('the removal was abandoned'));
  });
}

async function dataFile() {
  const own = await storedDataFile().catch(() => undefined);
  document.getElementById('data').textContent = own ? `your own (${own.name})` : 'stand-in';
  document.getElementById('standin').hidden = !own;
  if (own) return new Uint8Array(own.bytes);
  const response = await fetch('VORTANE.EXE');
  return new Uint8Array(await response.arrayBuffer());
}

// Asks the program whether it would take `file` as its data file: '' when it would, else why
// not. A worker of its own answers, as the run's is busy inside the program.
function dataFileRefusal(file) {
  return new Promise((resolve, reject) => {
    const checker = new Worker('worker.js');
    checker.onmessage = (event) => {
      if (event.data.type !== 'checked') return;
      checker.terminate();
      resolve(event.data.refusal);
    };
    checker.onerror = (event) => {
      checker.terminate();
      reject(new Error(event.message));
    };
    checker.postMessage({ type: 'check', file });
  });
}

const refused = document.getElementById('refused');
function sayRefused(text) {
  refused.textContent = text;
  refused.hidden = !text;
}

// Keeps `file` as the player's data file and starts again with it, once the program has said it
// would take it; a file it would not take is not kept, and the run goes on.
async function useDataFile(file) {
  sayRefused('');
  try {
    const refusal = await dataFileRefusal(file);
    if (refusal) return sayRefused(`${file.name} is not kept. ${refusal}`);
    await storedDataFile({ name: file.name, bytes: await file.arrayBuffer() });
  } catch (error) {
    return sayRefused(`${file.name} could not be kept: ${error.message}`);
  }
  restart();
}

document.getElementById('file').addEventListener('change', (e) => {
  if (e.target.files[0]) useDataFile(e.target.files[0]);
  e.target.value = '';  // the same file chosen again is taken again
});
document.getElementById('standin').addEventListener('click', async () => { await storedDataFile(null); restart(); });
document.addEventListener('dragover', (e) => { e.preventDefault(); document.body.classList.add('dragging'); });
document.addEventListener('dragleave', () => document.body.classList.remove('dragging'));
document.addEventListener('drop', (e) => {
  e.preventDefault();
  document.body.classList.remove('dragging');
  if (e.dataTransfer.files[0]) useDataFile(e.dataTransfer.files[0]);
});

// --- running the program ---------------------------------------------------------------------

// Runs the program with `args` (its command line, options included) and `files` besides the
// data file and the saves kept; resolves with its exit: { code, wall_ms, files }. A run keeps a
// record of its keys unless `record` is false (a film watched).
async function run(args = [], files = {}, { record = true } = {}) {
  if (running) throw new Error('a run is under way');
  let resolveExit;
  const exit = new Promise((resolve) => { resolveExit = resolve; });
  running = { resolve: (e) => resolveExit(e) };
  await tablesLoaded;
  Atomics.store(inputWords, 1, Atomics.load(inputWords, 0));  // no keys left over from before
  if (screenWanted.length) send(pack(KIND.SCREEN, 0, false));  // asked for before the start
  ended.classList.remove('shown');
  runOutput = '';
  status.runs++;
  const data = await dataFile();
  const kept = await keptFiles().catch(() => ({}));
  worker.postMessage({ type: 'run', args: [...(record ? ['--record', RECORD_PATH] : []), ...args], files: { '/VORTANE.EXE': data, ...kept, ...files }, shared });
  return exit;
}

async function play() {
  const exit = await run(new URLSearchParams(location.search).getAll('arg'));
  document.getElementById('ended-text').textContent =
    exit.code === 0 ? 'The program has ended (back to DOS).' : `The program has ended with exit status ${exit.code}.`;
  // What it said, such as why the data file was refused.
  const ownFile = !document.getElementById('standin').hidden;
  document.getElementById('ended-output').textContent = runOutput.replace(/\r/g, '') +
    (exit.code === 1 && ownFile ? '\nThe data file given is not one the game can play: "Use the stand-in" plays the free one.' : '');
  ended.classList.add('shown');
}

// Plays `bytes`, a recording, as a film: the run under way is left for it.
function watch(bytes) {
  startWorker();
  document.body.classList.add('watching');
  return run(['--watch', FILM_PATH], { [FILM_PATH]: bytes }, { record: false });
}

function restart() {
  if (running) {
    // The worker is inside the program: a fresh one takes over.
    location.reload();
    return;
  }
  play();
}

document.getElementById('again').addEventListener('click', restart);
document.getElementById('play').addEventListener('click', () => {
  startWorker();
  document.body.classList.remove('watching');
  play();
});

// --- the picture -----------------------------------------------------------------------------

// The painter (painter.js) draws the pictures: in a worker of its own, the canvas handed to it,
// where the browser can hand a canvas over; else here. The canvas follows the frame's size in
// device pixels.
const painter = (() => {
  if (canvas.transferControlToOffscreen && typeof OffscreenCanvas !== 'undefined') {
    const offscreen = canvas.transferControlToOffscreen();
    const inWorker = new Worker('painter.js');
    inWorker.postMessage({ type: 'start', canvas: offscreen, pictures: shared.pictures }, [offscreen]);
    const asked = new Map();
    let nextId = 0;
    inWorker.onmessage = ({ data: message }) => {
      asked.get(message.id)?.({ width: message.width, height: message.height, data: message.data });
      asked.delete(message.id);
    };
    return {
      resize: (width, height) => inWorker.postMessage({ type: 'size', width, height }),
      dots: () => new Promise((resolve) => {
        asked.set(++nextId, resolve);
        inWorker.postMessage({ type: 'dots', id: nextId });
      }),
    };
  }
  const here = new PicturePainter(canvas, shared.pictures);
  here.run((resolve) => requestAnimationFrame(resolve));
  return { resize: (width, height) => here.resize(width, height), dots: async () => here.dots() };
})();

new ResizeObserver(([entry]) => {
  const box = entry.devicePixelContentBoxSize?.[0];
  const width = box ? box.inlineSize : Math.round(entry.contentRect.width * devicePixelRatio);
  const height = box ? box.blockSize : Math.round(entry.contentRect.height * devicePixelRatio);
  painter.resize(width, height);
}).observe(canvas);

// --- sound -----------------------------------------------------------------------------------

// The page's own volume and mute, over whatever the game plays (its F9 and F10 are its own), kept
// in this browser for the next visit.
// What the page keeps for the next visit (its settings; never the game's): null when nothing is
// kept, or the browser keeps nothing.
function remembered(name) {
  try {
    return JSON.parse(localStorage.getItem(`vortane-${name}`));
  } catch {
    return null;
  }
}
function remember(name, value) {
  try {
    localStorage.setItem(`vortane-${name}`, JSON.stringify(value));
  } catch {}
}

const soundSettings = { volume: 80, muted: false, ...remembered('sound') };
const muteButton = document.getElementById('mute');
const volumeSlider = document.getElementById('volume');

let audio = null;
let volume = null;  // the gain between the speaker and the output
function applySound() {
  soundSettings.volume = Math.min(100, Math.max(0, Number(soundSettings.volume) || 0));
  soundSettings.muted = soundSettings.muted === true;
  muteButton.setAttribute('aria-pressed', String(soundSettings.muted));
  muteButton.textContent = soundSettings.muted ? 'Muted' : 'Mute';
  volumeSlider.value = String(soundSettings.volume);
  // the slider's middle sounds half as loud
  if (volume) volume.gain.value = soundSettings.muted ? 0 : (soundSettings.volume / 100) ** 2;
  remember('sound', soundSettings);
}
applySound();
muteButton.addEventListener('click', () => {
  soundSettings.muted = !soundSettings.muted;
  applySound();
});
volumeSlider.addEventListener('input', () => {
  soundSettings.volume = Number(volumeSlider.value);
  soundSettings.muted = false;
  applySound();
});

// Called on every key, click and touch: browsers start sound only from one of those, and a touch
// counts only once it ends, so the output made on a touch's start may wait for a later one.
let soundMade = null;
function startSound() {
  soundMade ??= (async () => {
    audio = new AudioContext({ sampleRate: 48000, latencyHint: 'interactive' });
    await audio.audioWorklet.addModule('sound.js');
    const node = new AudioWorkletNode(audio, 'speaker', { outputChannelCount: [1], processorOptions: { sound: shared.sound } });
    node.port.onmessage = ({ data: message }) => {
      if (message.type === 'quiet') restSound(message).catch((error) => console.warn(`the sound output did not rest: ${error.message}`));
    };
    volume = new GainNode(audio);
    node.connect(volume).connect(audio.destination);
    applySound();
  })();
  soundMade.then(async () => {
    if (audio.state !== 'running' && Atomics.load(soundHeader, 3) === REST.PLAYING) await audio.resume();
    if (audio.state !== 'running' || Atomics.load(soundHeader, 2) === 1) return;
    Atomics.store(soundHeader, 1, Atomics.load(soundHeader, 0));
    Atomics.store(soundHeader, 2, 1);
    notice.hidden = true;
  }).catch((error) => console.warn(`no sound: ${error.message}`));
}

// The output has held one level for a while (sound.js): it rests, suspended, which costs the
// browser nothing, until sound comes again, which the program's worker says (worker.js).
// `quiet`: where the output was in the ring when it found itself quiet, and the level it held.
async function restSound(quiet) {
  if (Atomics.compareExchange(soundHeader, 3, REST.PLAYING, REST.RESTING) !== REST.PLAYING) return;
  await audio.suspend();
  // Sound that came after the output fell quiet, before it went to rest, wakes it at once.
  const ring = new Int16Array(shared.sound, SOUND_HEADER_BYTES);
  const written = Atomics.load(soundHeader, 0);
  for (let at = Math.max(quiet.read, written - ring.length); at < written; at++) {
    if (ring[at % ring.length] === quiet.level) continue;
    Atomics.compareExchange(soundHeader, 3, REST.RESTING, REST.WAKING);
    break;
  }
  const { async, value } = Atomics.waitAsync(soundHeader, 3, REST.RESTING);
  if (async) await value;
  await audio.resume();
}

// --- full screen -----------------------------------------------------------------------------

// Full screen is the page's: the picture, the touch controls, and the bar, which comes back over
// the picture on a mouse move or a tap. Where the browser lets the page lock the keyboard, Esc
// goes to the game there and the browser's own long Esc leaves; elsewhere Esc leaves.
const leaveNote = document.getElementById('leave-note');
const fullscreen = { keysLocked: false };
function toggleFullscreen() {
  if (document.fullscreenElement) {
    document.exitFullscreen().catch(() => {});
    return;
  }
  document.documentElement.requestFullscreen({ navigationUI: 'hide' }).then(async () => {
    if (!navigator.keyboard?.lock) return;
    await navigator.keyboard.lock(['Escape']);
    fullscreen.keysLocked = document.fullscreenElement !== null;
  }).catch(() => {}).finally(() => {
    leaveNote.textContent = fullscreen.keysLocked ? 'Esc is the game\'s: hold Esc down, or F11, to leave full screen' : 'Esc leaves full screen';
  });
}
document.getElementById('fullscreen').addEventListener('click', toggleFullscreen);
document.getElementById('esc-help').textContent = navigator.keyboard?.lock
  ? 'This browser lets the page have Esc there: Esc reaches the game, and holding Esc down leaves full screen, as F11, Alt+Enter and the Full screen button do.'
  : 'This browser keeps Esc for itself there: Esc leaves full screen, and the game has its Esc outside it, or from the touch controls\' Esc.';

let barTimer = null;
function showBar() {
  if (!document.fullscreenElement) return;
  document.body.classList.add('bar-shown');
  clearTimeout(barTimer);
  barTimer = setTimeout(() => document.body.classList.remove('bar-shown'), 3000);
}
document.addEventListener('fullscreenchange', () => {
  const full = document.fullscreenElement !== null;
  document.body.classList.toggle('full', full);
  if (full) return showBar();
  if (fullscreen.keysLocked) navigator.keyboard.unlock();
  fullscreen.keysLocked = false;
  document.body.classList.remove('bar-shown');
});
document.addEventListener('mousemove', showBar);
document.getElementById('screen').addEventListener('pointerup', showBar);

// --- keys ------------------------------------------------------------------------------------

// Every key with a position goes to the program, which decides what it does (src/host/input/
// input_mapping.h): Alt+Enter and F11 come back as a full-screen switch. The browser is kept from
// acting on those keys itself (scrolling, its own full screen). False: no such key.
function sendKey(code, down, { ctrl = false, alt = false, repeat = false } = {}) {
  if (!tables || !(code in tables.keys)) return false;
  send(pack(KIND.KEY, tables.keys[code], down, { ctrl, alt, repeat }));
  return true;
}

function keyEvent(event, down) {
  if (sendKey(event.code, down, { ctrl: event.ctrlKey, alt: event.altKey, repeat: event.repeat })) event.preventDefault();
}

// Once the program has ended, keys go nowhere but Enter, which plays again. False: it runs.
function keyAfterEnd(code) {
  if (!ended.classList.contains('shown')) return false;
  if (code === 'Enter' || code === 'NumpadEnter') restart();
  return true;
}

document.addEventListener('keydown', (event) => {
  startSound();
  if (!keyAfterEnd(event.code)) keyEvent(event, true);
});
document.addEventListener('keyup', (event) => keyEvent(event, false));
window.addEventListener('blur', () => send(pack(KIND.FOCUS_LOST, 0, false)));
for (const name of ['pointerdown', 'pointerup']) document.addEventListener(name, startSound);

// --- touch controls --------------------------------------------------------------------------

// Each on-screen button is the key of its data-key, held while a finger is on it: a finger that
// slides off lets it go and one that slides onto another presses that one, so a thumb rolls from
// left to up while the other holds fire. They go the keyboard's way into the program.
const touchButtons = [...document.querySelectorAll('.touch [data-key]')];
const fingers = new Map();  // pointerId -> the button it is on, null between buttons
function fingersOn(button) {
  let count = 0;
  for (const on of fingers.values()) if (on === button) count++;
  return count;
}
function moveFinger(pointerId, button) {
  const before = fingers.get(pointerId) ?? null;
  if (before === button) return;
  fingers.set(pointerId, button);
  if (before && fingersOn(before) === 0) {
    before.classList.remove('held');
    sendKey(before.dataset.key, false);
  }
  if (button && fingersOn(button) === 1) {
    button.classList.add('held');
    if (!keyAfterEnd(button.dataset.key)) sendKey(button.dataset.key, true);
  }
}
const buttonAt = (x, y) => {
  const under = document.elementFromPoint(x, y)?.closest('[data-key]');
  return touchButtons.includes(under) ? under : null;
};
for (const pad of document.querySelectorAll('.touch')) {
  pad.addEventListener('pointerdown', (event) => {
    event.preventDefault();
    // a touch captures its pointer to where it began: let go, so that it can slide to another
    if (event.target.hasPointerCapture?.(event.pointerId)) event.target.releasePointerCapture(event.pointerId);
    fingers.set(event.pointerId, null);
    moveFinger(event.pointerId, buttonAt(event.clientX, event.clientY));
  });
  pad.addEventListener('pointermove', (event) => {
    if (fingers.has(event.pointerId)) moveFinger(event.pointerId, buttonAt(event.clientX, event.clientY));
  });
  for (const name of ['pointerup', 'pointercancel']) pad.addEventListener(name, (event) => liftFinger(event.pointerId));
  pad.addEventListener('contextmenu', (event) => event.preventDefault());
}
function liftFinger(pointerId) {
  moveFinger(pointerId, null);
  fingers.delete(pointerId);
}
window.addEventListener('blur', () => {
  for (const id of [...fingers.keys()]) liftFinger(id);
});

// What the game is and its keys: open beside the picture on a wide screen, folded under it on a
// narrow one or beside the touch controls, which take the room.
const about = document.getElementById('about');
const wide = matchMedia('(min-width: 60em)');
function foldAbout() {
  const folded = !wide.matches || document.body.classList.contains('touch-shown');
  document.body.classList.toggle('folded', folded);
  about.open = !folded;
}
wide.addEventListener('change', foldAbout);

// Shown by themselves on a touch screen, or by the bar's button, which is remembered.
const touchToggle = document.getElementById('touch');
function showTouch(shown) {
  document.body.classList.toggle('touch-shown', shown);
  touchToggle.setAttribute('aria-pressed', String(shown));
  foldAbout();
}
const touchChosen = remembered('touch');
showTouch(typeof touchChosen === 'boolean' ? touchChosen : matchMedia('(pointer: coarse)').matches || navigator.maxTouchPoints > 0);
touchToggle.addEventListener('click', () => {
  const shown = !document.body.classList.contains('touch-shown');
  showTouch(shown);
  remember('touch', shown);
});

// --- controllers -----------------------------------------------------------------------------

const padState = new Map();  // index -> { buttons: [], axes: [] }
// Asking for the controllers starts the browser's polling of them: not before one has come, and
// only while one is there.
let padsPolled = false;
function controllerCame() {
  remember('controller', true);
  document.dispatchEvent(new Event('vortane-controller'));
  if (padsPolled) return;
  padsPolled = true;
  requestAnimationFrame(pollGamepads);
}
function pollGamepads() {
  const pads = navigator.getGamepads ? [...navigator.getGamepads()].filter((pad) => pad?.connected) : [];
  padsPolled = pads.length > 0;
  if (!padsPolled) {
    seekControllers();
    return padState.clear();
  }
  requestAnimationFrame(pollGamepads);
  if (!tables) return;
  for (const pad of pads) {
    if (pad.mapping !== 'standard') continue;
    const before = padState.get(pad.index) ?? { buttons: [], axes: [] };
    const now = { buttons: pad.buttons.map((b) => b.pressed), axes: pad.axes.slice(0, 2).map((a) => Math.round(a * 32767)) };
    now.buttons.forEach((pressed, i) => {
      const button = tables.buttons[i] ?? -1;
      if (button >= 0 && pressed !== (before.buttons[i] ?? false)) {
        startSound();
        send(pack(KIND.BUTTON, button, pressed));
      }
    });
    now.axes.forEach((value, axis) => {
      if (value !== (before.axes[axis] ?? 0)) send(pack(KIND.AXIS, axis, false, { value }));
    });
    padState.set(pad.index, now);
  }
}

// Even listening for a controller to come makes the browser poll for them, with a thread that
// wakes a few hundred times a second whether one is there or not. So the page listens while a
// player is seen to be there: for a while after it loads and after each key, click, touch or
// mouse move, or its coming back into view; always, once a controller has played in this
// browser; and while one is connected, it reads that one instead.
const CONTROLLER_SEARCH_MS = 20000;
const controllerSearch = { listening: false, seen_ms: 0, timer: null };
function stopSeekingControllers() {
  controllerSearch.timer = null;
  const left_ms = controllerSearch.seen_ms + CONTROLLER_SEARCH_MS - performance.now();
  if (left_ms > 0) {
    controllerSearch.timer = setTimeout(stopSeekingControllers, left_ms);
    return;
  }
  controllerSearch.listening = false;
  window.removeEventListener('gamepadconnected', controllerCame);
}
function seekControllers() {
  controllerSearch.seen_ms = performance.now();
  if (padsPolled || document.hidden) return;
  if (!controllerSearch.listening) {
    controllerSearch.listening = true;
    window.addEventListener('gamepadconnected', controllerCame);
  }
  if (remembered('controller') !== true && !controllerSearch.timer) controllerSearch.timer = setTimeout(stopSeekingControllers, CONTROLLER_SEARCH_MS);
}
seekControllers();
for (const name of ['keydown', 'pointerdown', 'pointermove', 'focus']) window.addEventListener(name, seekControllers, { passive: true });
document.addEventListener('visibilitychange', seekControllers);

// --- the host's buttons ----------------------------------------------------------------------

// Each button of the bar's host part does what its host action does (src/host/input/
// host_actions.h): the program decides, as for the key. A rewind is held.
for (const button of document.querySelectorAll('[data-action]')) {
  const action = () => tables?.actions.indexOf(button.dataset.action) ?? -1;
  const down = (pressed) => {
    if (action() >= 0) send(pack(KIND.ACTION, action(), pressed));
  };
  if (button.dataset.held !== undefined) {
    button.addEventListener('pointerdown', () => down(true));
    for (const name of ['pointerup', 'pointerleave', 'pointercancel']) button.addEventListener(name, () => down(false));
  } else {
    button.addEventListener('click', () => {
      down(true);
      down(false);
    });
  }
}

// --- the recording ---------------------------------------------------------------------------

document.getElementById('record').addEventListener('click', () => {
  if (!lastRecord) return;
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([lastRecord], { type: 'text/plain' }));
  link.download = 'vortane-record.txt';
  link.click();
  URL.revokeObjectURL(link.href);
});

document.getElementById('watch').addEventListener('click', () => {
  if (lastRecord) watch(lastRecord);
});
document.getElementById('film').addEventListener('change', async (e) => {
  const file = e.target.files[0];
  e.target.value = '';
  if (file) watch(new Uint8Array(await file.arrayBuffer()));
});

// The screen's text picture now, in the form of vortane --dump.
const screenWanted = [];
// Null when no program is running.
function screen() {
  if (!running) return Promise.resolve(null);
  return new Promise((resolve) => {
    screenWanted.push(resolve);
    send(pack(KIND.SCREEN, 0, false));
  });
}

// For the page's tests: run the program with a command line of one's own (?manual on the address
// leaves the start to them), and what the runs have shown and written.
window.vortane = {
  run, screen, status, watch, keptFiles,
  // the canvas's pixels as drawn: { width, height, data } (RGBA)
  pictureDots: () => painter.dots(),
  sound: () => Atomics.load(soundHeader, 2) === 1,
  // the gain from the speaker to the output (null before sound has started), and full screen's
  // keyboard lock
  gain: () => volume?.gain.value ?? null,
  fullscreen,
  // whether the page listens for a controller to come (see seekControllers)
  seeksControllers: () => controllerSearch.listening,
  samples: () => ({ written: Atomics.load(soundHeader, 0), played: Atomics.load(soundHeader, 1) }),
  // whether the sound output rests (restSound), and as what the browser has it
  soundRest: () => ({ resting: Atomics.load(soundHeader, 3) === REST.RESTING, state: audio?.state ?? null }),
};
if (!new URLSearchParams(location.search).has('manual')) play();
