// Runs vortane.wasm for the page. The program is written as loops that wait on its virtual
// clock; here they block this worker, never the page: a wait sleeps with Atomics.wait on the
// input queue, which the page's keys wake. The page and this worker share three buffers (see
// page.js): the input queue, the last two pictures and the sound ring. The program's files live
// in a small file system of this worker's own, behind the WASI calls the C library makes.
'use strict';

const ERRNO = { SUCCESS: 0, BADF: 8, EXIST: 20, INVAL: 28, ISDIR: 31, NOENT: 44, NOTDIR: 54 };
const FILETYPE = { CHARACTER_DEVICE: 2, DIRECTORY: 3, REGULAR_FILE: 4 };
const OFLAGS = { CREAT: 1, DIRECTORY: 2, EXCL: 4, TRUNC: 8 };
const PREOPEN_FD = 3;
// The pictures' buffer's header and the sound ring's (see page.js).
const PICTURES_HEADER_BYTES = 32;
const SOUND_HEADER_BYTES = 32;
// The sound output's rest (sound.js).
const REST = { PLAYING: 0, RESTING: 1, WAKING: 2 };

const SOUND_SAMPLES_PER_MS = 48;

// Sound has come while the output rests: the page resumes it.
function wakeSound(soundHeader) {
  if (Atomics.compareExchange(soundHeader, 3, REST.RESTING, REST.WAKING) === REST.RESTING) Atomics.notify(soundHeader, 3);
}

class ProgramEnded extends Error {
  constructor(code) {
    super(`exit ${code}`);
    this.code = code;
  }
}

// The files of one run, by name in the one directory "/".
class Files {
  constructor(initial) {
    this.byName = new Map(Object.entries(initial).map(([path, bytes]) => [path.replace(/^\//, ''), bytes]));
  }
  get(name) { return this.byName.get(name); }
  set(name, bytes) { this.byName.set(name, bytes); }
  names() { return [...this.byName.keys()]; }
  // A number of the file's own, as a file system's inode is: two names are two files.
  serial(name) { return name === '' ? 1 : 2 + this.names().indexOf(name); }
}

// The WASI calls wasi-libc makes for the program: arguments, standard output and error, and the
// files of `files` (read, written, looked up, listed).
function wasiImports(state) {
  const { files } = state;
  const fds = new Map([[PREOPEN_FD, { dir: true }]]);
  let nextFd = 4;
  const mem = () => new DataView(state.memory.buffer);
  const bytes = () => new Uint8Array(state.memory.buffer);
  const text = (ptr, len) => new TextDecoder().decode(bytes().slice(ptr, ptr + len));
  const decoder = { 1: new TextDecoder(), 2: new TextDecoder() };
  const nameOf = (ptr, len) => {
    const name = text(ptr, len).replace(/^\.\/?/, '').replace(/^\//, '');
    return name;
  };
  const writeStat = (buf, type, size, name = '') => {
    const view = mem();
    for (let i = 0; i < 64; i += 8) view.setBigUint64(buf + i, 0n, true);
    view.setBigUint64(buf + 8, BigInt(files.serial(name)), true);
    view.setUint8(buf + 16, type);
    view.setBigUint64(buf + 24, 1n, true);
    view.setBigUint64(buf + 32, BigInt(size), true);
  };
  const iovecs = (iovs, count) => {
    const view = mem();
    const list = [];
    for (let i = 0; i < count; i++) list.push([view.getUint32(iovs + 8 * i, true), view.getUint32(iovs + 8 * i + 4, true)]);
    return list;
  };
  const args = state.args.map((a) => new TextEncoder().encode(a + '\0'));
  return {
    args_sizes_get(countPtr, sizePtr) {
      mem().setUint32(countPtr, args.length, true);
      mem().setUint32(sizePtr, args.reduce((n, a) => n + a.length, 0), true);
      return ERRNO.SUCCESS;
    },
    args_get(argv, buf) {
      let at = buf;
      args.forEach((a, i) => {
        mem().setUint32(argv + 4 * i, at, true);
        bytes().set(a, at);
        at += a.length;
      });
      return ERRNO.SUCCESS;
    },
    environ_sizes_get(countPtr, sizePtr) {
      mem().setUint32(countPtr, 0, true);
      mem().setUint32(sizePtr, 0, true);
      return ERRNO.SUCCESS;
    },
    environ_get() { return ERRNO.SUCCESS; },
    fd_prestat_get(fd, buf) {
      if (fd !== PREOPEN_FD) return ERRNO.BADF;
      mem().setUint8(buf, 0);
      mem().setUint32(buf + 4, 1, true);
      return ERRNO.SUCCESS;
    },
    fd_prestat_dir_name(fd, ptr) {
      if (fd !== PREOPEN_FD) return ERRNO.BADF;
      bytes()[ptr] = '/'.charCodeAt(0);
      return ERRNO.SUCCESS;
    },
    path_open(dirFd, dirFlags, ptr, len, oflags, rightsBase, rightsInheriting, fdflags, fdOut) {
      if (!fds.get(dirFd)?.dir) return ERRNO.BADF;
      const name = nameOf(ptr, len);
      let fd;
      if (name === '') {
        fd = { dir: true };
      } else {
        if (name.includes('/')) return ERRNO.NOENT;
        if (oflags & OFLAGS.DIRECTORY) return files.get(name) ? ERRNO.NOTDIR : ERRNO.NOENT;
        if (!files.get(name)) {
          if (!(oflags & OFLAGS.CREAT)) return ERRNO.NOENT;
          files.set(name, new Uint8Array(0));
        } else if (oflags & OFLAGS.EXCL) {
          return ERRNO.EXIST;
        }
        if (oflags & OFLAGS.TRUNC) files.set(name, new Uint8Array(0));
        fd = { dir: false, name, pos: 0, append: (fdflags & 1) !== 0 };
      }
      const number = nextFd++;
      fds.set(number, fd);
      mem().setUint32(fdOut, number, true);
      return ERRNO.SUCCESS;
    },
    fd_close(fd) { return fds.delete(fd) ? ERRNO.SUCCESS : ERRNO.BADF; },
    fd_fdstat_get(fd, buf) {
      const open = fds.get(fd);
      if (!open && fd > 2) return ERRNO.BADF;
      const view = mem();
      view.setUint8(buf, !open ? FILETYPE.CHARACTER_DEVICE : open.dir ? FILETYPE.DIRECTORY : FILETYPE.REGULAR_FILE);
      view.setUint16(buf + 2, 0, true);
      view.setBigInt64(buf + 8, -1n, true);
      view.setBigInt64(buf + 16, -1n, true);
      return ERRNO.SUCCESS;
    },
    fd_fdstat_set_flags() { return ERRNO.SUCCESS; },
    fd_filestat_get(fd, buf) {
      const open = fds.get(fd);
      if (!open && fd > 2) return ERRNO.BADF;
      if (!open) writeStat(buf, FILETYPE.CHARACTER_DEVICE, 0);
      else if (open.dir) writeStat(buf, FILETYPE.DIRECTORY, 0);
      else writeStat(buf, FILETYPE.REGULAR_FILE, files.get(open.name).length, open.name);
      return ERRNO.SUCCESS;
    },
    path_filestat_get(dirFd, flags, ptr, len, buf) {
      const name = nameOf(ptr, len);
      if (name === '') {
        writeStat(buf, FILETYPE.DIRECTORY, 0);
        return ERRNO.SUCCESS;
      }
      const file = files.get(name);
      if (!file) return ERRNO.NOENT;
      writeStat(buf, FILETYPE.REGULAR_FILE, file.length, name);
      return ERRNO.SUCCESS;
    },
    path_unlink_file(dirFd, ptr, len) {
      return files.byName.delete(nameOf(ptr, len)) ? ERRNO.SUCCESS : ERRNO.NOENT;
    },
    // The one directory is "/", which is never removed.
    path_remove_directory(dirFd, ptr, len) { return files.get(nameOf(ptr, len)) ? ERRNO.NOTDIR : ERRNO.NOENT; },
    fd_readdir(fd, buf, bufLen, cookie, usedPtr) {
      if (!fds.get(fd)?.dir) return ERRNO.BADF;
      const view = mem();
      let at = buf;
      const names = files.names();
      for (let i = Number(cookie); i < names.length; i++) {
        const name = new TextEncoder().encode(names[i]);
        const entry = new Uint8Array(24 + name.length);
        const entryView = new DataView(entry.buffer);
        entryView.setBigUint64(0, BigInt(i + 1), true);
        entryView.setBigUint64(8, BigInt(i + 1), true);
        entryView.setUint32(16, name.length, true);
        entryView.setUint8(20, FILETYPE.REGULAR_FILE);
        entry.set(name, 24);
        const fits = Math.min(entry.length, buf + bufLen - at);
        bytes().set(entry.subarray(0, fits), at);
        at += fits;
        if (fits < entry.length) break;
      }
      view.setUint32(usedPtr, at - buf, true);
      return ERRNO.SUCCESS;
    },
    fd_seek(fd, offset, whence, newOffsetPtr) {
      const open = fds.get(fd);
      if (!open || open.dir) return ERRNO.BADF;
      const size = files.get(open.name).length;
      const base = whence === 0 ? 0 : whence === 1 ? open.pos : size;
      const pos = base + Number(offset);
      if (pos < 0) return ERRNO.INVAL;
      open.pos = pos;
      mem().setBigUint64(newOffsetPtr, BigInt(pos), true);
      return ERRNO.SUCCESS;
    },
    fd_read(fd, iovs, count, readPtr) {
      const open = fds.get(fd);
      if (!open) return fd === 0 ? (mem().setUint32(readPtr, 0, true), ERRNO.SUCCESS) : ERRNO.BADF;
      if (open.dir) return ERRNO.ISDIR;
      const file = files.get(open.name);
      let total = 0;
      for (const [ptr, len] of iovecs(iovs, count)) {
        const part = file.subarray(open.pos, Math.min(file.length, open.pos + len));
        bytes().set(part, ptr);
        open.pos += part.length;
        total += part.length;
        if (part.length < len) break;
      }
      mem().setUint32(readPtr, total, true);
      return ERRNO.SUCCESS;
    },
    fd_write(fd, iovs, count, writtenPtr) {
      const chunks = iovecs(iovs, count).map(([ptr, len]) => bytes().slice(ptr, ptr + len));
      const total = chunks.reduce((n, c) => n + c.length, 0);
      if (fd === 1 || fd === 2) {
        const out = chunks.map((c) => decoder[fd].decode(c, { stream: true })).join('');
        if (out) postMessage({ type: 'output', stream: fd === 1 ? 'stdout' : 'stderr', text: out });
      } else {
        const open = fds.get(fd);
        if (!open || open.dir) return ERRNO.BADF;
        let file = files.get(open.name);
        if (open.append) open.pos = file.length;
        const end = open.pos + total;
        if (end > file.length) {
          const grown = new Uint8Array(Math.max(end, file.length * 2));
          grown.set(file);
          file = grown.subarray(0, end);
          files.set(open.name, file);
        }
        for (const c of chunks) {
          file.set(c, open.pos);
          open.pos += c.length;
        }
      }
      mem().setUint32(writtenPtr, total, true);
      return ERRNO.SUCCESS;
    },
    proc_exit(code) { throw new ProgramEnded(code); },
  };
}

// The page's side of the program's back end (src/host/web/page_imports.h).
function pageImports(state) {
  const { input, pictures, sound } = state.shared;
  const inputWords = new Int32Array(input);
  const pictureHeader = new Int32Array(pictures, 0, PICTURES_HEADER_BYTES / 4);
  const soundHeader = new Int32Array(sound, 0, SOUND_HEADER_BYTES / 4);
  const soundRing = new Int16Array(sound, SOUND_HEADER_BYTES);
  const waitingSamples = () => Math.max(0, Atomics.load(soundHeader, 0) - Atomics.load(soundHeader, 1));
  // The size of the picture each slot of the pictures' buffer holds, and the rows the last
  // picture changed.
  const pictureSlots = { held: [null, null], lastChanged: null };
  // The samples the output would hold had it played on since it went to rest, counted down at
  // its pace from what it held then.
  const outputRest = { counting: false, waiting: 0, at_ms: 0 };
  const countedWaiting = () => {
    const now_ms = performance.now();
    if (!outputRest.counting) Object.assign(outputRest, { counting: true, waiting: waitingSamples(), at_ms: now_ms });
    outputRest.waiting = Math.max(0, outputRest.waiting - (now_ms - outputRest.at_ms) * SOUND_SAMPLES_PER_MS);
    outputRest.at_ms = now_ms;
    return outputRest.waiting;
  };
  const nameAt = (ptr, len) => new TextDecoder().decode(new Uint8Array(state.memory.buffer, ptr, len)).replace(/^\//, '');
  return {
    now_us: () => performance.now() * 1000,
    wait_ms(ms) {
      const seen = Atomics.load(inputWords, 2);
      if (Atomics.load(inputWords, 0) !== Atomics.load(inputWords, 1)) return;
      Atomics.wait(inputWords, 2, seen, ms);
    },
    take_input() {
      const read = Atomics.load(inputWords, 1);
      if (read === Atomics.load(inputWords, 0)) return -1;
      const word = inputWords[8 + (read % (inputWords.length - 8))];
      Atomics.store(inputWords, 1, read + 1);
      return word;
    },
    show_picture(ptr, width, height, firstChanged, endChanged) {
      const count = width * height;
      const slot = (Atomics.load(pictureHeader, 0) + 1) % 2;
      const slotDots = (pictures.byteLength - PICTURES_HEADER_BYTES) / 8;
      if (count > slotDots) return;
      // The slot holds the picture before the last, when this instance wrote it at this size:
      // only the rows that changed since then are copied.
      const size = `${width}x${height}`;
      const sinceSlot = pictureSlots.held[slot] === size && pictureSlots.lastChanged?.size === size;
      const first = sinceSlot ? Math.min(firstChanged, pictureSlots.lastChanged.first) : 0;
      const end = sinceSlot ? Math.max(endChanged, pictureSlots.lastChanged.end) : height;
      if (end > first) {
        new Uint32Array(pictures, PICTURES_HEADER_BYTES + (slot * slotDots + first * width) * 4, (end - first) * width)
          .set(new Uint32Array(state.memory.buffer, ptr + first * width * 4, (end - first) * width));
      }
      pictureSlots.held[slot] = size;
      pictureSlots.lastChanged = { size, first: firstChanged, end: endChanged };
      pictureHeader[1] = width;
      pictureHeader[2] = height;
      pictureHeader[4 + 2 * slot] = firstChanged;
      pictureHeader[5 + 2 * slot] = endChanged;
      Atomics.add(pictureHeader, 0, 1);
      Atomics.notify(pictureHeader, 0);  // the page sleeps until a picture comes
      if (!state.pictureShown) {
        state.pictureShown = true;
        postMessage({ type: 'first-picture', at: performance.timeOrigin + performance.now() });
      }
    },
    picture_look(look) { Atomics.store(pictureHeader, 3, look); },
    play_sound(ptr, count) {
      if (Atomics.load(soundHeader, 2) === 0) return;  // no sound output yet
      const samples = new Int16Array(state.memory.buffer, ptr, count);
      let write = Atomics.load(soundHeader, 0);
      const rest = Atomics.load(soundHeader, 3);
      if (rest !== REST.PLAYING) {
        const counted = countedWaiting() + count;
        outputRest.waiting = counted;
        if (rest === REST.RESTING) {
          // At rest the output stays so while the level it holds goes on; sound wakes it, and it
          // is given at least what it is counted as holding, so that it never runs short of what
          // the program counts on.
          const held = write > 0 ? soundRing[(write - 1) % soundRing.length] : 0;
          if (samples.every((sample) => sample === held)) return;
          wakeSound(soundHeader);
          for (let short = Math.round(counted) - count - waitingSamples(); short > 0; short--) soundRing[write++ % soundRing.length] = held;
        }
        Atomics.store(soundHeader, 5, Math.max(0, write + count - Atomics.load(soundHeader, 1) - Math.round(counted)));
      } else {
        outputRest.counting = false;
      }
      for (let i = 0; i < count; i++) soundRing[(write + i) % soundRing.length] = samples[i];
      write += count;
      Atomics.store(soundHeader, 0, write);
    },
    // While the output rests or wakes it plays nothing: what it holds is counted as though it
    // played on, so that the program keeps its sound's lead, and what it holds beyond that ([5])
    // it makes up once it plays again ([4], sound.js).
    sound_queued() {
      if (Atomics.load(soundHeader, 2) === 0) return 0;
      const waiting = waitingSamples();
      if (Atomics.load(soundHeader, 3) === REST.PLAYING) {
        outputRest.counting = false;
        return Math.max(0, waiting - Atomics.load(soundHeader, 4));
      }
      const counted = Math.round(countedWaiting());
      Atomics.store(soundHeader, 5, Math.max(0, waiting - counted));
      return counted;
    },
    toggle_fullscreen() { postMessage({ type: 'fullscreen' }); },
    file_written(ptr, len) {
      const name = nameAt(ptr, len);
      const file = state.files.get(name);
      if (file) postMessage({ type: 'file', path: '/' + name, bytes: file.slice() });
    },
    keep_file(ptr, len) {
      const name = nameAt(ptr, len);
      const file = state.files.get(name);
      if (file) postMessage({ type: 'keep', path: '/' + name, bytes: file.slice() });
    },
    forget_file(ptr, len) { postMessage({ type: 'forget', path: '/' + nameAt(ptr, len) }); },
    // The hall of fame stamps a kept game with the page's local date and time.
    local_time_s: () => (Date.now() - new Date().getTimezoneOffset() * 60000) / 1000,
    travel(ptr, len) { state.travel = new Uint8Array(state.memory.buffer, ptr, len).slice(); },
    clear_overlay(width, height) { postMessage({ type: 'overlay', width, height }); },
    show_overlay(ptr, width, height, x, y) {
      const dots = new Uint8ClampedArray(state.memory.buffer, ptr, 4 * width * height).slice();
      postMessage({ type: 'overlay-part', dots, width, height, x, y });
    },
  };
}

let module = null;

async function compiled() {
  if (!module) module = await WebAssembly.compileStreaming(fetch('vortane.wasm'));
  return module;
}

// An instance of the module for one call of an export, with `files` and no page: the page's
// imports do nothing.
async function helper(files) {
  const state = { args: [], files: new Files(files), shared: null, memory: null };
  const instance = await WebAssembly.instantiate(await compiled(), {
    wasi_snapshot_preview1: wasiImports(state),
    page: new Proxy({}, { get: () => () => 0 }),
  });
  state.memory = instance.exports.memory;
  return instance;
}

// The text at `ptr` in the module's memory, up to its terminating zero.
function cText(instance, ptr) {
  const all = new Uint8Array(instance.exports.memory.buffer, ptr);
  return new TextDecoder().decode(all.subarray(0, all.indexOf(0)));
}

// The page's tables of key positions, controller buttons and the host's actions, read from the
// module.
async function tables() {
  const instance = await helper({});
  const lines = cText(instance, instance.exports.page_tables()).trim().split('\n');
  const keys = {};
  let buttons = [];
  let actions = [];
  for (const line of lines) {
    const [name, ...numbers] = line.split(' ');
    if (name === 'buttons') buttons = numbers.map(Number);
    else if (name === 'actions') actions = numbers;
    else keys[name] = Number(numbers[0]);
  }
  return { keys, buttons, actions };
}

// Why the program would not take `file` (a File) as its data file, or '' when it would: the
// module decides with the loader's own rule (data_file_refusal in src/web_main.cpp).
async function dataFileRefusal(file) {
  const instance = await helper({ '/VORTANE.EXE': new Uint8Array(await file.arrayBuffer()) });
  return cText(instance, instance.exports.data_file_refusal());
}

// Runs the program to its end. A travel in time ends its instance (the program cannot unwind to
// its start here): a fresh one takes over with the same command line and files, and what the
// last one handed on (page_travel in src/host/web/page_imports.h) as /travel.txt.
async function run({ args, files, shared }) {
  const state = { args: ['vortane', ...args], files: new Files(files), shared, memory: null, pictureShown: false, travel: null };
  const started = performance.now();
  let code = 0;
  for (;;) {
    const instance = await WebAssembly.instantiate(await compiled(), {
      wasi_snapshot_preview1: wasiImports(state),
      page: pageImports(state),
    });
    state.memory = instance.exports.memory;
    try {
      instance.exports._start();
      code = 0;
    } catch (e) {
      if (!(e instanceof ProgramEnded)) {
        postMessage({ type: 'output', stream: 'stderr', text: `vortane: ${e}\n` });
        code = 1;
      } else {
        code = e.code;
      }
    }
    if (!state.travel) break;
    state.files.set('travel.txt', state.travel);
    state.travel = null;
    postMessage({ type: 'travel', at: performance.now() - started });
  }
  const wall_ms = performance.now() - started;
  const written = {};
  for (const name of state.files.names()) written['/' + name] = state.files.get(name).slice();
  postMessage({ type: 'exit', code, wall_ms, files: written });
}

onmessage = async (event) => {
  const message = event.data;
  if (message.type === 'tables') postMessage({ type: 'tables', ...(await tables()) });
  else if (message.type === 'check') postMessage({ type: 'checked', refusal: await dataFileRefusal(message.file) });
  else if (message.type === 'run') await run(message);
};
