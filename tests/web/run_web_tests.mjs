// The browser build's tests: the page in headless Chromium, served as scripts/web.sh serves it,
// and compared with the native program. Run after `scripts/web.sh --build-only`:
//   node tests/web/run_web_tests.mjs
// Screenshots go to build/web/screenshots/ for a person to look at; the figures of the closing
// test are printed, never asserted.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawn, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const webDir = path.join(root, 'build/web');
const native = path.join(root, 'build/web-native/vortane');
const shots = path.join(webDir, 'screenshots');
const scriptedGame = path.join(root, 'tests/web/keys/scripted_game.txt');
const golden = (name) => fs.readFileSync(path.join(root, 'tests/scenario/golden', name), 'utf8');
// The browser: CHROMIUM names it, else the first chromium on PATH.
function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH ?? '').split(path.delimiter)) {
    const candidate = path.join(dir, 'chromium');
    if (dir && fs.existsSync(candidate)) return candidate;
  }
  return '/usr/bin/chromium';
}
const chromium = findChromium();
// Chromium's own sandbox will not start as root; only then is it turned off. The rest keep it
// from reaching out to the network, which a test never needs.
const chromiumArgs = [
  '--mute-audio', '--disable-background-networking', '--disable-component-update',
  '--disable-sync', '--no-first-run', '--disable-quic',
  ...(process.getuid?.() === 0 ? ['--no-sandbox'] : []),
];

let server;
let address;
let browser;

before(async () => {
  fs.mkdirSync(shots, { recursive: true });
  server = spawn('python3', [path.join(root, 'web/serve.py'), webDir, '--port', '0', '--quiet'], { stdio: ['ignore', 'pipe', 'inherit'] });
  address = await new Promise((resolve, reject) => {
    server.stdout.once('data', (line) => resolve(line.toString().trim()));
    server.once('exit', (code) => reject(new Error(`the server ended with ${code}`)));
  });
  browser = await puppeteer.launch({ executablePath: chromium, headless: true, protocolTimeout: 60000, args: chromiumArgs });
});

after(async () => {
  await browser?.close();
  server?.kill();
});

// --- helpers ---------------------------------------------------------------------------------

async function openPage(query = '') {
  const page = await browser.newPage();
  await page.setViewport({ width: 800, height: 640 });
  page.on('pageerror', (e) => console.error('page error:', e.message));
  await page.goto(address + query);
  return page;
}

// The dump's parts: the lines before `chars`, and the character and attribute rows.
function parseDump(text) {
  const lines = text.split('\n');
  const chars = lines.indexOf('chars');
  const attrs = lines.indexOf('attrs');
  return { head: lines.slice(0, chars), chars: lines.slice(chars + 1, attrs), attrs: lines.slice(attrs + 1, -1), text };
}

const withoutTime = (text) => text.replace(/^time .*\n/, '');
const everyColour = '0123456789ABCDEF'.repeat(10);

const screens = {
  notice: (d) => withoutTime(d.text) === golden('notice.txt'),
  // The menu's first layout: the notice's frame, its corner asking for a choice.
  menu: (d) => withoutTime(d.text) === golden('menu_first_layout.txt'),
  attract: (d) => d.head[1] === 'crtc rows 100 cols 80 scanlines 2' && d.attrs[0] === everyColour,
  playfield: (d) => d.head[1] === 'crtc rows 100 cols 80 scanlines 2' && d.attrs[6] === '1'.repeat(160) && d.attrs[99] === '1'.repeat(160),
};

// Waits until the page's screen is `name`; fails with the last screen seen.
async function waitForScreen(page, name, timeout_ms = 15000) {
  const until = Date.now() + timeout_ms;
  let last = '';
  while (Date.now() < until) {
    last = (await page.evaluate(() => window.vortane.screen())) ?? '(no program running)';
    if (screens[name](parseDump(last))) return parseDump(last);
    await new Promise((r) => setTimeout(r, 100));
  }
  assert.fail(`no ${name} screen in ${timeout_ms} ms; the last one:\n${last}`);
}

// Presses `code` until the screen is `name`, as a player presses again a key that came before the
// screen was ready for it (the attract screen takes keys only once it is painted).
async function pressUntil(page, code, name) {
  for (let attempt = 0; attempt < 5; attempt++) {
    await press(page, code);
    try {
      return await waitForScreen(page, name, 3000);
    } catch {}
  }
  return waitForScreen(page, name, 1000);
}

async function press(page, code, held_ms = 80) {
  await page.keyboard.down(code);
  await new Promise((r) => setTimeout(r, held_ms));
  await page.keyboard.up(code);
}

// The native program's dumps of a headless run: { 'SECONDS': text }, its exit status and time.
function runNative(args, dumpSeconds) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'vortane-web-'));
  const dumps = dumpSeconds.flatMap((s) => ['--dump', `${s}:${path.join(dir, `${s}.txt`)}`]);
  const started = process.hrtime.bigint();
  const result = spawnSync(native, ['--headless', ...args, ...dumps], { cwd: dir, encoding: 'utf8' });
  const wall_ms = Number(process.hrtime.bigint() - started) / 1e6;
  const texts = Object.fromEntries(dumpSeconds.map((s) => [s, fs.readFileSync(path.join(dir, `${s}.txt`), 'utf8')]));
  fs.rmSync(dir, { recursive: true });
  return { status: result.status, stderr: result.stderr, dumps: texts, wall_ms };
}

// The native program's screenshot at `seconds` (640 × 200 dots, no keys pressed), as PNG bytes.
function nativeScreenshot(seconds) {
  const file = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'vortane-web-')), 'shot.png');
  const result = spawnSync(native, ['--headless', '--until', String(seconds + 1), '--screenshot', `${seconds}:${file}`]);
  assert.equal(result.status, 124, String(result.stderr));
  return fs.readFileSync(file);
}

// How many pixels of the canvas's picture, inside its border, differ from the PNG's as the page
// draws a picture: framed (in a border of 32 dots and 20 lines) and scaled to the canvas, nearest
// dot, by the browser's own drawing, so that a canvas smaller than the picture compares as well.
async function differingDots(page, png) {
  return page.evaluate(async (base64) => {
    const image = await createImageBitmap(await (await fetch(`data:image/png;base64,${base64}`)).blob());
    const framed = new OffscreenCanvas(image.width + 64, image.height + 40);
    framed.getContext('2d').drawImage(image, 32, 20);
    const canvas = await window.vortane.pictureDots();
    const scaled = new OffscreenCanvas(canvas.width, canvas.height).getContext('2d');
    scaled.imageSmoothingEnabled = false;
    scaled.drawImage(framed, 0, 0, canvas.width, canvas.height);
    const expected = scaled.getImageData(0, 0, canvas.width, canvas.height).data;
    const shown = canvas.data;
    // The pixels wholly inside the picture, a pixel in from its edges.
    const inner = (dots, framedDots, size) => [Math.ceil((dots * size) / framedDots) + 1, Math.floor(((framedDots - dots) * size) / framedDots) - 1];
    const [left, right] = inner(32, framed.width, canvas.width);
    const [top, bottom] = inner(20, framed.height, canvas.height);
    let differing = 0;
    for (let y = top; y < bottom; y++) {
      for (let x = left; x < right; x++) {
        const i = 4 * (y * canvas.width + x);
        if (shown[i] !== expected[i] || shown[i + 1] !== expected[i + 1] || shown[i + 2] !== expected[i + 2]) differing++;
      }
    }
    return differing;
  }, png.toString('base64'));
}

// The page's run of the same, with `files` for it.
async function runInPage(page, args, dumpSeconds, files) {
  const dumps = dumpSeconds.flatMap((s) => ['--dump', `${s}:/dump-${s}.txt`]);
  const exit = await page.evaluate(async (args, files) => {
    const given = Object.fromEntries(Object.entries(files).map(([name, text]) => [name, new TextEncoder().encode(text)]));
    const e = await window.vortane.run(args, given);
    const decoded = Object.fromEntries(Object.entries(e.files).map(([name, bytes]) => [name, new TextDecoder().decode(bytes)]));
    return { code: e.code, wall_ms: e.wall_ms, files: decoded, output: window.vortane.status.output };
  }, ['--headless', ...args, ...dumps], files);
  exit.dumps = Object.fromEntries(dumpSeconds.map((s) => [s, exit.files[`/dump-${s}.txt`]]));
  return exit;
}

// --- tests -----------------------------------------------------------------------------------

test('the page shows the notice, then with keys the menu, the attract screen and a game; Esc to DOS offers to play again', async () => {
  const page = await openPage();
  await page.waitForFunction(() => window.vortane.status.firstPicture_ms !== null, { timeout: 15000 });
  await waitForScreen(page, 'notice');
  assert.equal(await page.$eval('#notice', (e) => !e.hidden), true, 'the picture says how sound starts');
  await page.screenshot({ path: path.join(shots, 'notice.png') });
  assert.equal(await differingDots(page, nativeScreenshot(3)), 0, 'the canvas shows what the native program draws');

  await pressUntil(page, 'Space', 'menu');
  assert.equal(await page.evaluate(() => window.vortane.sound()), true, 'the first key starts the sound');
  assert.equal(await page.$eval('#notice', (e) => e.hidden), true);
  await page.screenshot({ path: path.join(shots, 'menu.png') });
  // The speaker's samples flow to the sound output and are played.
  const heard = await page.evaluate(() => window.vortane.samples());
  await new Promise((r) => setTimeout(r, 500));
  const later = await page.evaluate(() => window.vortane.samples());
  assert.ok(later.written > heard.written && later.played > heard.played, JSON.stringify([heard, later]));

  await press(page, 'Enter');
  await waitForScreen(page, 'attract');
  await new Promise((r) => setTimeout(r, 2000));  // painted
  await page.screenshot({ path: path.join(shots, 'attract.png') });

  await pressUntil(page, 'Enter', 'playfield');
  await page.keyboard.down('ArrowLeft');
  await page.keyboard.down('F1');
  await new Promise((r) => setTimeout(r, 1500));
  await page.keyboard.up('ArrowLeft');
  await page.keyboard.up('F1');
  await waitForScreen(page, 'playfield');
  await page.screenshot({ path: path.join(shots, 'game.png') });

  // Esc ends the game, Esc on the attract screen leaves to DOS.
  await press(page, 'Escape');
  await waitForScreen(page, 'attract');
  for (let attempt = 0; attempt < 5 && !(await page.$('#ended.shown')); attempt++) {
    await press(page, 'Escape');
    await page.waitForSelector('#ended.shown', { timeout: 3000 }).catch(() => {});
  }
  await page.waitForSelector('#ended.shown', { timeout: 1000 });
  assert.match(await page.$eval('#ended-text', (e) => e.textContent), /ended/);
  await page.screenshot({ path: path.join(shots, 'ended.png') });
  await press(page, 'Enter');
  await waitForScreen(page, 'notice');
  assert.deepEqual(await page.evaluate(() => window.vortane.status.exits.map((e) => e.code)), [0]);
  await page.close();
});

// The key lines of the page's recording so far ("down left"), without their times.
async function recordedKeys(page) {
  const record = await page.evaluate(() => {
    const bytes = window.vortane.status.files['/record.txt'];
    return bytes ? new TextDecoder().decode(bytes) : '';
  });
  return record.split('\n').filter((l) => / (down|up) /.test(l)).map((l) => l.replace(/^\S+ /, ''));
}

test('Alt+Enter and F11 switch full screen and never reach the PC; losing focus releases the keys held', async () => {
  const page = await openPage();
  await waitForScreen(page, 'notice');
  const fullScreen = (on) => page.waitForFunction((on) => (document.fullscreenElement !== null) === on, { timeout: 3000 }, on);
  await page.keyboard.down('AltLeft');
  await press(page, 'Enter');
  await page.keyboard.up('AltLeft');
  await fullScreen(true);
  await press(page, 'F11');
  await fullScreen(false);
  await new Promise((r) => setTimeout(r, 500));
  // On the notice any key continues: one that got through would have opened the menu.
  await waitForScreen(page, 'notice', 1000);
  assert.deepEqual(await recordedKeys(page), []);

  // A lone Alt reaches the PC once the next key decides; a key held when the page loses focus is
  // released.
  await page.keyboard.down('AltLeft');
  await page.keyboard.up('AltLeft');
  await page.keyboard.down('ArrowLeft');
  await page.evaluate(() => window.dispatchEvent(new Event('blur')));
  await new Promise((r) => setTimeout(r, 500));
  assert.deepEqual(await recordedKeys(page), ['down alt', 'up alt', 'down left', 'up left']);
  await page.keyboard.up('ArrowLeft');
  await page.close();
});

test('a game controller plays by the window\'s mapping: Start is Enter, A is F1', async () => {
  const page = await browser.newPage();
  // A controller of the browser's standard layout, its buttons set from the test.
  await page.evaluateOnNewDocument(() => {
    const buttons = Array.from({ length: 17 }, () => ({ pressed: false, value: 0 }));
    window.testPad = { index: 0, mapping: 'standard', connected: true, buttons, axes: [0, 0, 0, 0] };
    navigator.getGamepads = () => [window.testPad];
  });
  await page.goto(address);
  await waitForScreen(page, 'notice');
  await page.evaluate(() => window.dispatchEvent(new Event('gamepadconnected')));
  const setButton = (i, pressed) => page.evaluate((i, pressed) => { window.testPad.buttons[i] = { pressed, value: pressed ? 1 : 0 }; }, i, pressed);
  await setButton(9, true);
  await new Promise((r) => setTimeout(r, 200));
  await setButton(9, false);
  await new Promise((r) => setTimeout(r, 300));  // seen before the next: one poll takes both in button order
  await setButton(0, true);
  await new Promise((r) => setTimeout(r, 200));
  await setButton(0, false);
  await new Promise((r) => setTimeout(r, 300));
  assert.deepEqual(await recordedKeys(page), ['down enter', 'up enter', 'down f1', 'up f1']);
  // The page listens for controllers from now on in this browser; the other tests' pages do not.
  assert.equal(await page.evaluate(() => localStorage.getItem('vortane-controller')), 'true');
  await page.evaluate(() => localStorage.removeItem('vortane-controller'));
  await page.close();
});

test('the same key script gives the same screens at the same virtual times in the page and natively, both ways round', async () => {
  const page = await openPage('?manual');
  const keys = fs.readFileSync(scriptedGame, 'utf8');
  const seconds = [2, 10, 30, 60, 90];
  const fromNative = runNative(['--keys', scriptedGame, '--until', '95', '--record', path.join(os.tmpdir(), 'vortane-web-native-record.txt')], seconds);
  const inPage = await runInPage(page, ['--keys', '/keys.txt', '--until', '95'], seconds, { '/keys.txt': keys });
  assert.equal(fromNative.status, 124, fromNative.stderr);
  assert.equal(inPage.code, 124, inPage.output);
  for (const s of seconds) assert.equal(inPage.dumps[s], fromNative.dumps[s], `the screen at ${s} s`);
  assert.ok(screens.playfield(parseDump(inPage.dumps[30])), 'a game is under way at 30 s');

  // The page's own recording replays natively, its state checks included; and the native one in
  // the page.
  const recordFile = path.join(os.tmpdir(), 'vortane-web-page-record.txt');
  fs.writeFileSync(recordFile, inPage.files['/record.txt']);
  const replayedNatively = runNative(['--keys', recordFile, '--until', '95'], [90]);
  assert.equal(replayedNatively.status, 124, replayedNatively.stderr);
  assert.equal(replayedNatively.dumps[90], inPage.dumps[90]);
  const nativeRecord = fs.readFileSync(path.join(os.tmpdir(), 'vortane-web-native-record.txt'), 'utf8');
  assert.match(nativeRecord, /check/);
  const replayedInPage = await runInPage(page, ['--keys', '/native-record.txt', '--until', '95'], [90], { '/native-record.txt': nativeRecord });
  assert.equal(replayedInPage.code, 124, replayedInPage.output);
  assert.equal(replayedInPage.dumps[90], fromNative.dumps[90]);

  // A bad line is refused as the native program refuses it, naming the file and the line.
  const bad = await runInPage(page, ['--keys', '/bad.txt'], [], { '/bad.txt': '100 down f1\n200 sideways f1\n' });
  assert.equal(bad.code, 2, bad.output);
  assert.match(bad.output, /vortane: \/bad\.txt:2: bad direction 'sideways' \(expected down or up\)/);
  await page.close();
});

test('a game played in the page, recorded there, replays natively to the same screen', async () => {
  const page = await openPage('?arg=--dump&arg=12:/live-12.txt');
  await waitForScreen(page, 'notice');
  await pressUntil(page, 'Space', 'menu');
  await press(page, 'Enter');
  await waitForScreen(page, 'attract');
  await pressUntil(page, 'Enter', 'playfield');
  await page.keyboard.down('ArrowRight');
  await press(page, 'F1', 600);
  await page.keyboard.up('ArrowRight');
  await page.waitForFunction(() => '/live-12.txt' in window.vortane.status.files, { timeout: 20000 });
  const { live, record } = await page.evaluate(() => ({
    live: new TextDecoder().decode(window.vortane.status.files['/live-12.txt']),
    record: new TextDecoder().decode(window.vortane.status.files['/record.txt']),
  }));
  assert.match(record, / down right\n/);
  // The download button gives the same recording.
  const downloaded = await page.evaluate(async () => {
    let saved;
    HTMLAnchorElement.prototype.click = function () { saved = { name: this.download, url: this.href }; };
    const realRevoke = URL.revokeObjectURL;
    URL.revokeObjectURL = () => {};
    document.getElementById('record').click();
    URL.revokeObjectURL = realRevoke;
    return { name: saved.name, text: await (await fetch(saved.url)).text() };
  });
  assert.equal(downloaded.name, 'vortane-record.txt');
  assert.ok(record.startsWith(downloaded.text.slice(0, 200)) && downloaded.text.length > 0);
  const recordFile = path.join(os.tmpdir(), 'vortane-web-live-record.txt');
  fs.writeFileSync(recordFile, record);
  const replayed = runNative(['--keys', recordFile, '--until', '13'], [12]);
  assert.equal(replayed.status, 124, replayed.stderr);
  assert.equal(replayed.dumps[12], live);
  await page.close();
});

// A file named `name` in `dir` of `size` bytes: the stand-in's, cut there or followed by zeros.
function dataFileOf(dir, name, size) {
  const file = path.join(dir, name);
  const bytes = Buffer.alloc(size);
  fs.readFileSync(path.join(webDir, 'VORTANE.EXE')).copy(bytes, 0, 0, size);
  fs.writeFileSync(file, bytes);
  return file;
}

// Keeps `bytes` as the player's data file straight in the page's store, as a page that did not
// ask the program first would have kept it.
function keepInStore(page, name, bytes) {
  return page.evaluate((name, bytes) => new Promise((resolve, reject) => {
    const request = indexedDB.open('vortane', 1);
    request.onsuccess = () => {
      const transaction = request.result.transaction('files', 'readwrite');
      transaction.objectStore('files').put({ name, bytes: new Uint8Array(bytes).buffer }, 'VORTANE.EXE');
      transaction.oncomplete = resolve;
      transaction.onabort = () => reject(transaction.error);
    };
    request.onerror = () => reject(request.error);
  }), name, [...bytes]);
}

// The page's clock at --speed 4 and at 0.5 keeps that pace (loose bounds: the lower one is sure,
// as the page never runs ahead of its clock; the upper one leaves room for a slow machine), and
// what it records replays natively with every second's check agreeing.
test('at --speed 4 and 0.5 the page runs at that pace, and its recording replays natively', async () => {
  const page = await openPage('?manual');
  const keys = fs.readFileSync(scriptedGame, 'utf8');
  for (const [speed, until] of [[4, 12], [0.5, 2]]) {
    const exit = await page.evaluate(async (args, keys) => {
      const e = await window.vortane.run(args, { '/keys.txt': new TextEncoder().encode(keys) });
      return { code: e.code, wall_ms: e.wall_ms, record: new TextDecoder().decode(e.files['/record.txt']), output: window.vortane.status.output };
    }, ['--speed', String(speed), '--keys', '/keys.txt', '--until', String(until)], keys);
    assert.equal(exit.code, 124, exit.output);
    assert.ok(exit.wall_ms >= (until / speed) * 1000 * 0.95, `--speed ${speed}: ${until} s took ${exit.wall_ms} ms`);
    if (speed > 1) assert.ok(exit.wall_ms < until * 1000 / 2, `--speed ${speed}: ${until} s took ${exit.wall_ms} ms`);
    assert.match(exit.record, /check/);
    const recordFile = path.join(os.tmpdir(), 'vortane-web-speed-record.txt');
    fs.writeFileSync(recordFile, exit.record);
    const replayed = runNative(['--keys', recordFile, '--until', String(until)], []);
    assert.equal(replayed.status, 124, replayed.stderr);
    assert.equal(replayed.stderr, '');
  }
  await page.close();
});

test('the player\'s own data file is kept in the browser and plays; one kept that the program refuses ends the run with the program\'s message', async () => {
  const page = await openPage();
  await waitForScreen(page, 'notice');
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'vortane-web-data-'));
  const own = path.join(dir, 'MYVORT.EXE');
  fs.copyFileSync(path.join(webDir, 'VORTANE.EXE'), own);
  const input = await page.$('#file');
  await Promise.all([page.waitForNavigation(), input.uploadFile(own)]);
  await waitForScreen(page, 'notice');
  assert.match(await page.$eval('#data', (e) => e.textContent), /your own \(MYVORT\.EXE\)/);
  // Kept: a fresh load uses it too, and plays it.
  await page.reload();
  await waitForScreen(page, 'notice');
  assert.match(await page.$eval('#data', (e) => e.textContent), /your own/);
  await pressUntil(page, 'Space', 'menu');
  await press(page, 'Enter');
  await waitForScreen(page, 'attract');

  await keepInStore(page, 'SHORT.EXE', Buffer.from('not a data file'));
  await page.reload();
  await page.waitForSelector('#ended.shown', { timeout: 10000 });
  assert.match(await page.$eval('#ended-text', (e) => e.textContent), /exit status 1/);
  assert.match(await page.$eval('#ended-output', (e) => e.textContent), /VORTANE\.EXE could not be read[\s\S]*Use the stand-in/);
  await page.screenshot({ path: path.join(shots, 'wrong-data-file.png') });
  await page.click('#standin');
  await waitForScreen(page, 'notice');
  assert.equal(await page.$eval('#data', (e) => e.textContent), 'stand-in');
  fs.rmSync(dir, { recursive: true });
  await page.close();
});

test('a data file the program would not take is refused before it is kept, with the reason on the page, and the run goes on; the least it takes is kept and plays', async () => {
  const page = await openPage();
  await waitForScreen(page, 'notice');
  await page.evaluate(() => { window.sameDocument = true; });
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'vortane-web-data-'));
  const larger = 'It is larger than a data file can be: VORTANE.EXE is 60416 bytes.';
  const short = 'The game refuses it: VORTANE.EXE could not be read.';
  // The game reads its data block from bytes 11222 to 16065 of the file.
  const refusedFiles = [
    ['BIG10.EXE', 10_000_000, larger],
    ['BIG30.EXE', 30_000_000, larger],
    ['BIG100.EXE', 100_000_000, larger],
    ['ONEMORE.EXE', 60417, larger],
    ['SHORT.EXE', 16065, short],
    ['EMPTY.EXE', 0, short],
  ];
  for (const [name, size, reason] of refusedFiles) {
    const file = dataFileOf(dir, name, size);
    await (await page.$('#file')).uploadFile(file);
    await page.waitForFunction((name) => document.getElementById('refused').textContent.startsWith(name), { timeout: 20000 }, name);
    assert.equal(await page.$eval('#refused', (e) => (e.hidden ? '' : e.textContent)), `${name} is not kept. ${reason}`);
    fs.rmSync(file);
  }
  await page.screenshot({ path: path.join(shots, 'data-file-refused.png') });
  assert.equal(await page.evaluate(() => window.sameDocument && window.vortane.status.runs), 1, 'the run went on');
  await waitForScreen(page, 'notice');
  assert.equal(await page.$eval('#data', (e) => e.textContent), 'stand-in');

  const least = dataFileOf(dir, 'LEAST.EXE', 16066);
  await Promise.all([page.waitForNavigation(), (await page.$('#file')).uploadFile(least)]);
  await waitForScreen(page, 'notice');
  assert.match(await page.$eval('#data', (e) => e.textContent), /your own \(LEAST\.EXE\)/);
  assert.equal(await page.$eval('#refused', (e) => e.hidden), true);
  await pressUntil(page, 'Space', 'menu');
  await press(page, 'Enter');
  await waitForScreen(page, 'attract');
  await Promise.all([page.waitForNavigation(), page.click('#standin')]);
  await waitForScreen(page, 'notice');
  fs.rmSync(dir, { recursive: true });
  await page.close();
});

test('a data file chosen during a run is written to the browser\'s store before the page starts again', async () => {
  const page = await browser.newPage();
  // What happens, in order, kept over the page's reload: each store transaction's completion, and
  // the page's going away. A reload before the transaction has completed aborts it, which loses
  // large files.
  await page.evaluateOnNewDocument(() => {
    const log = (what) => sessionStorage.setItem('events', (sessionStorage.getItem('events') ?? '') + what + ' ');
    const transaction = IDBDatabase.prototype.transaction;
    IDBDatabase.prototype.transaction = function (...args) {
      const opened = transaction.apply(this, args);
      if (args[1] === 'readwrite') opened.addEventListener('complete', () => log('written'));
      return opened;
    };
    addEventListener('beforeunload', () => log('reload'));
  });
  await page.goto(address);
  await waitForScreen(page, 'notice');
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'vortane-web-data-'));
  const own = path.join(dir, 'MYVORT.EXE');
  fs.copyFileSync(path.join(webDir, 'VORTANE.EXE'), own);
  await Promise.all([page.waitForNavigation(), (await page.$('#file')).uploadFile(own)]);
  await waitForScreen(page, 'notice');
  assert.equal(await page.evaluate(() => sessionStorage.getItem('events')), 'written reload ');
  assert.match(await page.$eval('#data', (e) => e.textContent), /your own \(MYVORT\.EXE\)/);
  // Forgetting it is written before the reload too.
  await page.evaluate(() => sessionStorage.removeItem('events'));
  await Promise.all([page.waitForNavigation(), page.click('#standin')]);
  await waitForScreen(page, 'notice');
  assert.equal(await page.evaluate(() => sessionStorage.getItem('events')), 'written reload ');
  assert.equal(await page.$eval('#data', (e) => e.textContent), 'stand-in');
  fs.rmSync(dir, { recursive: true });
  await page.close();
});

test('the server sends the headers a server of the page has to: cross-origin isolation, no framing, no type sniffing', async () => {
  for (const name of ['', 'page.js', 'worker.js', 'sound.js', 'vortane.wasm', 'VORTANE.EXE', 'favicon.ico', 'manifest.webmanifest']) {
    const response = await fetch(address + name);
    assert.equal(response.status, 200, name);
    const headers = Object.fromEntries(['cross-origin-opener-policy', 'cross-origin-embedder-policy', 'content-security-policy', 'x-content-type-options']
      .map((header) => [header, response.headers.get(header)]));
    assert.deepEqual(headers, {
      'cross-origin-opener-policy': 'same-origin',
      'cross-origin-embedder-policy': 'require-corp',
      'content-security-policy': "frame-ancestors 'none'",
      'x-content-type-options': 'nosniff',
    }, name || 'the page');
  }
  // A page that frames it gets the browser's error in the frame, not the page.
  const page = await browser.newPage();
  await page.setContent(`<iframe src="${address}"></iframe>`);
  assert.deepEqual(page.frames().map((f) => f.url()), ['about:blank', 'chrome-error://chromewebdata/']);
  await page.close();
});

// --- the page's own parts --------------------------------------------------------------------

const phone = { width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 1 };
const phoneLandscape = { width: 844, height: 390, isMobile: true, hasTouch: true, deviceScaleFactor: 1 };

async function openPageAt(viewport, query = '') {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  page.on('pageerror', (e) => console.error('page error:', e.message));
  await page.goto(address + query);
  return page;
}

const box = (page, selector) => page.$eval(selector, (e) => {
  const r = e.getBoundingClientRect();
  return { left: r.left, right: r.right, top: r.top, bottom: r.bottom, width: r.width, height: r.height };
});
const overlaps = (a, b) => a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
const shown = (page, selector) => page.$eval(selector, (e) => e.checkVisibility({ opacityProperty: true, visibilityProperty: true }));

// The README's words for the game's keys (its "Playing"), which the page repeats.
const keyWords = ['the arrow keys steer the ship', 'fires (hold it to keep firing)', 'fires a phasor charge at a random enemy',
  'pauses until the next key', 'switch the sound off and on', 'destroys the ship and the formation with it (for a penalty)', 'ends the game'];

test('the page says what the game is, its keys, the page\'s own keys and where a data file goes: beside the picture on a desktop, folded on a phone', async () => {
  const readme = fs.readFileSync(path.join(root, 'README.md'), 'utf8').replace(/\s+/g, ' ');
  const desktop = await openPageAt({ width: 1280, height: 720 });
  await waitForScreen(desktop, 'notice');
  const text = (await desktop.$eval('#about', (e) => e.innerText)).replace(/\s+/g, ' ');
  assert.match(text, /^Vortane v2 /);
  assert.match(text, /42 rounds of alien formations/);
  for (const words of keyWords) {
    assert.ok(text.includes(words), `the page says "${words}"`);
    assert.ok(readme.includes(words.replace('switch the sound off and on', 'switches the sound off and F10 on')), `the README says "${words}"`);
  }
  for (const words of ['F3', 'F4', 'F5', 'F6 held', 'F7 held', 'Alt+Enter, F11', 'in this browser (IndexedDB)', 'never sent anywhere'])
    assert.ok(text.includes(words), `the page says "${words}"`);
  // Readable beside the picture, not over it; no touch controls without a touch screen.
  const about = await box(desktop, '#about');
  const frame = await box(desktop, '#frame');
  assert.ok(about.left >= frame.right && about.width > 250, JSON.stringify({ about, frame }));
  assert.equal(await shown(desktop, '#about dl'), true);
  assert.equal(await shown(desktop, '#steer'), false);
  await desktop.screenshot({ path: path.join(shots, 'desktop.png') });
  await desktop.close();

  // A phone: the picture across the screen, the text folded away under the bar until asked for.
  const mobile = await openPageAt(phone);
  await waitForScreen(mobile, 'notice');
  assert.equal(await shown(mobile, '#about summary'), true);
  assert.equal(await shown(mobile, '#about dl'), false);
  assert.ok((await box(mobile, '#frame')).width >= 380);
  await mobile.screenshot({ path: path.join(shots, 'phone.png') });
  await mobile.click('#about summary');
  assert.equal(await shown(mobile, '#about dl'), true);
  await mobile.close();

  // The page's icon and its manifest's are the desktop entry's ship, at the sizes they say.
  const manifest = await (await fetch(address + 'manifest.webmanifest')).json();
  assert.equal(manifest.name, 'Vortane v2');
  const icons = [...manifest.icons, { src: 'favicon.ico', sizes: '16x16' }];
  for (const icon of icons) {
    const response = await fetch(address + icon.src);
    assert.equal(response.status, 200, icon.src);
    const bytes = Buffer.from(await response.arrayBuffer());
    // A favicon holds PNGs, the first of them 16 dots a side, from byte 6 + 16 × their count.
    const png = icon.src.endsWith('.ico') ? bytes.subarray(6 + 16 * bytes.readUInt16LE(4)) : bytes;
    const side = png.readUInt32BE(16);
    assert.equal(`${side}x${png.readUInt32BE(20)}`, icon.sizes, icon.src);
    const ship = fs.readFileSync(path.join(root, `build/web-native/icons/${icon.sizes}/io.github.vortane.Vortane.png`));
    assert.ok(png.subarray(0, ship.length).equals(ship), `${icon.src} is the ship`);
  }
});

// CDP's touch screen, for fingers held at once: `fingers` is every finger down after the event,
// { id: [x, y] }.
async function touchAt(client, fingers) {
  const touchPoints = Object.entries(fingers).map(([id, [x, y]]) => ({ id: Number(id), x, y }));
  await client.send('Input.dispatchTouchEvent', touchPoints.length ? { type: 'touchMove', touchPoints } : { type: 'touchEnd', touchPoints });
}
async function fingerDown(client, fingers) {
  const touchPoints = Object.entries(fingers).map(([id, [x, y]]) => ({ id: Number(id), x, y }));
  await client.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints });
}
async function centre(page, selector) {
  const b = await box(page, selector);
  return [b.left + b.width / 2, b.top + b.height / 2];
}
async function tap(page, client, key) {
  await fingerDown(client, { 0: await centre(page, `.touch [data-key="${key}"]`) });
  await new Promise((r) => setTimeout(r, 80));
  await touchAt(client, {});
}
async function tapUntil(page, client, key, name) {
  for (let attempt = 0; attempt < 5; attempt++) {
    await tap(page, client, key);
    try {
      return await waitForScreen(page, name, 3000);
    } catch {}
  }
  return waitForScreen(page, name, 1000);
}

test('on a touch screen the page shows controls beside the picture; a game steered and fired by touch, two fingers at once, replays natively', async () => {
  const page = await openPageAt(phoneLandscape, '?arg=--dump&arg=25:/touch-25.txt');
  const client = await page.createCDPSession();
  await waitForScreen(page, 'notice');
  // Shown by themselves, for the thumbs, outside the picture.
  const frame = await box(page, '#frame');
  for (const selector of ['#steer', '#fire']) {
    assert.equal(await shown(page, selector), true, selector);
    assert.equal(overlaps(await box(page, selector), frame), false, `${selector} is outside the picture`);
  }
  assert.ok((await box(page, '#steer')).right <= frame.left && (await box(page, '#fire')).left >= frame.right);
  await tapUntil(page, client, 'Space', 'menu');
  await page.waitForFunction(() => window.vortane.sound(), { timeout: 3000 });  // a touch starts the sound
  await tap(page, client, 'Enter');
  await waitForScreen(page, 'attract');
  await tapUntil(page, client, 'Enter', 'playfield');
  // One thumb steers left, then rolls up to the up button; the other holds fire meanwhile.
  const left = await centre(page, '[data-key="ArrowLeft"]');
  const up = await centre(page, '[data-key="ArrowUp"]');
  const fire = await centre(page, '[data-key="F1"]');
  await fingerDown(client, { 0: left });
  await new Promise((r) => setTimeout(r, 300));
  await fingerDown(client, { 0: left, 1: fire });
  await new Promise((r) => setTimeout(r, 600));
  assert.equal(await page.$$eval('.touch .held', (held) => held.map((b) => b.dataset.key).join(' ')), 'ArrowLeft F1');
  await page.screenshot({ path: path.join(shots, 'phone-touch.png') });
  await touchAt(client, { 0: up, 1: fire });
  await new Promise((r) => setTimeout(r, 600));
  await touchAt(client, { 1: fire });
  await new Promise((r) => setTimeout(r, 300));
  await touchAt(client, {});
  // A finger put down between the buttons presses the one it slides onto.
  await fingerDown(client, { 2: await centre(page, '#steer') });
  await new Promise((r) => setTimeout(r, 200));
  await touchAt(client, { 2: await centre(page, '[data-key="ArrowRight"]') });
  await new Promise((r) => setTimeout(r, 300));
  await touchAt(client, {});
  await tap(page, client, 'F2');
  await page.waitForFunction(() => '/touch-25.txt' in window.vortane.status.files, { timeout: 30000 });
  const { live, record } = await page.evaluate(() => ({
    live: new TextDecoder().decode(window.vortane.status.files['/touch-25.txt']),
    record: new TextDecoder().decode(window.vortane.status.files['/record.txt']),
  }));
  assert.ok(screens.playfield(parseDump(live)), 'still in the game');
  const keys = record.split('\n').filter((l) => / (down|up) /.test(l)).map((l) => l.replace(/^\S+ /, ''));
  const played = keys.slice(keys.lastIndexOf('up enter') + 1);
  assert.deepEqual(played, ['down left', 'down f1', 'up left', 'down up', 'up up', 'up f1', 'down right', 'up right', 'down f2', 'up f2']);
  const recordFile = tempFile('vortane-web-touch-record.txt', record);
  const replayed = runNative(['--keys', recordFile, '--until', '26'], [25]);
  assert.equal(replayed.status, 124, replayed.stderr);
  assert.equal(replayed.dumps[25], live);

  // Upright, the controls are under the picture.
  await page.setViewport(phone);
  await new Promise((r) => setTimeout(r, 300));
  const upright = await box(page, '#frame');
  assert.ok((await box(page, '#steer')).top >= upright.bottom && (await box(page, '#fire')).top >= upright.bottom);
  await page.screenshot({ path: path.join(shots, 'phone-upright.png') });
  await page.close();

  // Without a touch screen they come by the bar's button, which is remembered.
  const desktop = await openPage();
  await waitForScreen(desktop, 'notice');
  assert.equal(await shown(desktop, '#fire'), false);
  await desktop.click('#touch');
  assert.equal(await shown(desktop, '#fire'), true);
  await desktop.reload();
  await waitForScreen(desktop, 'notice');
  assert.equal(await shown(desktop, '#fire'), true);
  await desktop.evaluate(() => localStorage.removeItem('vortane-touch'));
  await desktop.close();
});

// A still screen's quiet costs the browser nothing: the output is suspended until sound comes.
test('the sound output rests while the speaker is quiet for a while, and the next sound wakes it', async () => {
  const page = await openPage();
  await waitForScreen(page, 'notice');
  await pressUntil(page, 'Space', 'menu');
  await page.waitForFunction(() => window.vortane.soundRest().state === 'running', { timeout: 3000 });
  await page.waitForFunction(() => window.vortane.soundRest().resting, { timeout: 10000 });
  await page.waitForFunction(() => window.vortane.soundRest().state === 'suspended', { timeout: 3000 });
  const resting = await page.evaluate(() => window.vortane.samples());
  // The attract screen's tune.
  await press(page, 'Enter');
  await waitForScreen(page, 'attract');
  await page.waitForFunction(() => !window.vortane.soundRest().resting && window.vortane.soundRest().state === 'running', { timeout: 5000 });
  await page.waitForFunction((before) => window.vortane.samples().played > before.played + 4800, { timeout: 3000 }, resting);
  await page.close();
});

test('mute and the volume are the page\'s and kept for the next visit; the game\'s F9 and F10 still reach it', async () => {
  const page = await openPage();
  await waitForScreen(page, 'notice');
  await page.$eval('#volume', (e) => {
    e.value = '30';
    e.dispatchEvent(new Event('input'));
  });
  await page.click('#mute');
  await page.waitForFunction(() => window.vortane.sound());
  assert.equal(await page.evaluate(() => window.vortane.gain()), 0, 'muted');
  await page.reload();
  await waitForScreen(page, 'notice');
  assert.equal(await page.$eval('#volume', (e) => e.value), '30');
  assert.equal(await page.$eval('#mute', (e) => e.getAttribute('aria-pressed')), 'true');
  await press(page, 'F9');
  await page.waitForFunction(() => window.vortane.sound());
  assert.equal(await page.evaluate(() => window.vortane.gain()), 0, 'still muted');
  await page.click('#mute');
  assert.ok(Math.abs((await page.evaluate(() => window.vortane.gain())) - 0.09) < 1e-6, 'at 30 on the slider');
  await press(page, 'F10');
  await new Promise((r) => setTimeout(r, 300));
  assert.deepEqual((await recordedKeys(page)).slice(0, 4), ['down f9', 'up f9', 'down f10', 'up f10']);
  await page.$eval('#volume', (e) => {
    e.value = '80';
    e.dispatchEvent(new Event('input'));
  });
  await page.close();
});

test('in full screen the bar comes back on a mouse move and goes after a while; the keyboard is locked so that Esc reaches the game, and the page says how to leave', async () => {
  const page = await openPage();
  await waitForScreen(page, 'notice');
  await page.click('#fullscreen');
  await page.waitForFunction(() => document.fullscreenElement !== null && document.body.classList.contains('full'), { timeout: 3000 });
  const locks = await page.evaluate(() => Boolean(navigator.keyboard?.lock));
  if (locks) await page.waitForFunction(() => window.vortane.fullscreen.keysLocked, { timeout: 3000 });
  assert.match(await page.$eval('#leave-note', (e) => e.textContent), locks ? /hold Esc down/ : /Esc leaves full screen/);
  assert.match(await page.$eval('#esc-help', (e) => e.textContent), locks ? /Esc reaches the game/ : /Esc leaves full screen/);
  assert.equal(await shown(page, '#bar'), true, 'the bar shows as full screen starts');
  assert.equal(await shown(page, '#about'), false);
  await page.screenshot({ path: path.join(shots, 'fullscreen-bar.png') });
  await page.waitForFunction(() => getComputedStyle(document.getElementById('bar')).opacity === '0', { timeout: 6000 });
  await page.screenshot({ path: path.join(shots, 'fullscreen.png') });
  await page.mouse.move(200, 200);
  await page.mouse.move(220, 210);
  await page.waitForFunction(() => getComputedStyle(document.getElementById('bar')).opacity === '1', { timeout: 2000 });
  // Esc is the game's: the notice goes on to the menu, and full screen stays.
  await pressUntil(page, 'Escape', 'menu');
  assert.equal(await page.evaluate(() => document.fullscreenElement !== null), true);
  assert.deepEqual((await recordedKeys(page)).slice(0, 2), ['down esc', 'up esc']);
  await page.mouse.move(210, 200);
  await page.click('#fullscreen');
  await page.waitForFunction(() => document.fullscreenElement === null && !window.vortane.fullscreen.keysLocked, { timeout: 3000 });
  assert.equal(await shown(page, '#about'), true);
  await page.close();

  // On a phone the touch controls stay in full screen.
  const mobile = await openPageAt(phoneLandscape);
  await waitForScreen(mobile, 'notice');
  await mobile.click('#fullscreen');
  await mobile.waitForFunction(() => document.body.classList.contains('full'), { timeout: 3000 });
  assert.equal(await shown(mobile, '#fire'), true);
  await mobile.screenshot({ path: path.join(shots, 'phone-fullscreen.png') });
  await mobile.close();
});

test('the server gzips what it sends a browser that takes gzip, and sends the files as they are to one that does not', async () => {
  for (const name of ['page.js', 'vortane.wasm']) {
    const file = fs.readFileSync(path.join(webDir, name));
    const gzipped = await fetch(address + name, { headers: { 'Accept-Encoding': 'gzip, deflate' } });
    assert.equal(gzipped.headers.get('content-encoding'), 'gzip', name);
    assert.ok(Number(gzipped.headers.get('content-length')) < file.length / 2, name);
    assert.deepEqual(Buffer.from(await gzipped.arrayBuffer()), file, name);
    for (const refusing of ['identity', 'gzip;q=0']) {
      const plain = await fetch(address + name, { headers: { 'Accept-Encoding': refusing } });
      assert.equal(plain.headers.get('content-encoding'), null, `${name}, ${refusing}`);
      assert.equal(Number(plain.headers.get('content-length')), file.length, `${name}, ${refusing}`);
    }
  }
});

// Serves `folder` on `port` (0: any free one) as scripts/web.sh does: { server, address }.
async function serveFolder(folder, port) {
  const server = spawn('python3', [path.join(root, 'web/serve.py'), folder, '--port', String(port), '--quiet'], { stdio: ['ignore', 'pipe', 'inherit'] });
  const served = await new Promise((resolve, reject) => {
    server.stdout.once('data', (line) => resolve(line.toString().trim()));
    server.once('exit', (code) => reject(new Error(`the server ended with ${code}`)));
  });
  return { server, address: served };
}

async function stopServing({ server }) {
  const ended = new Promise((r) => server.once('exit', r));
  server.kill();
  await ended;
}

// The page's kept builds and, of the one kept, its files' paths.
const keptBuilds = (page) => page.evaluate(async () => {
  const names = (await caches.keys()).filter((name) => name.startsWith('vortane-'));
  const files = names.length ? (await (await caches.open(names[0])).keys()).map((r) => new URL(r.url).pathname).sort() : [];
  return { names, files };
});

test('after one visit the page loads and plays with the server gone and the network off; a new build served takes over whole, in a page not yet played in or at its next load', async () => {
  // A site of its own (its own origin too), which the test then changes as a new build would.
  const site = fs.mkdtempSync(path.join(os.tmpdir(), 'vortane-web-site-'));
  const names = fs.readdirSync(webDir).filter((f) => fs.statSync(path.join(webDir, f)).isFile());
  for (const name of names) fs.copyFileSync(path.join(webDir, name), path.join(site, name));
  let served = await serveFolder(site, 0);
  const port = new URL(served.address).port;
  const page = await browser.newPage();
  await page.goto(served.address);
  await waitForScreen(page, 'notice');
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 15000 });
  const first = await keptBuilds(page);
  assert.equal(first.names.length, 1);
  assert.deepEqual(first.files, names.filter((n) => n !== 'offline.js').map((n) => '/' + n).sort(), 'only the build\'s own files are kept');

  await stopServing(served);
  await page.setOfflineMode(true);
  await page.goto(served.address + '?arg=--dump&arg=5:/offline-5.txt');
  await waitForScreen(page, 'notice');
  await pressUntil(page, 'Space', 'menu');
  await press(page, 'Enter');
  await waitForScreen(page, 'attract');
  await page.waitForFunction(() => '/offline-5.txt' in window.vortane.status.files, { timeout: 15000 });
  await page.setOfflineMode(false);

  // A new build: a changed page and worker, and its service worker made as the build makes it.
  fs.appendFileSync(path.join(site, 'index.html'), '<!-- the second build -->\n');
  fs.appendFileSync(path.join(site, 'worker.js'), '// the second build\n');
  const made = spawnSync('cmake', [`-DWEB_DIR=${site}`, `-DTEMPLATE=${path.join(root, 'web/offline/offline.js.in')}`, '-P', path.join(root, 'web/offline/manifest.cmake')], { encoding: 'utf8' });
  assert.equal(made.status, 0, made.stderr);
  served = await serveFolder(site, port);
  const secondBuild = () => page.evaluate(async () => ({
    page: new XMLSerializer().serializeToString(document).includes('the second build'),
    worker: (await (await fetch('worker.js')).text()).includes('the second build'),
  }));
  // This page has been played in: the new build waits, and the page keeps all of its own.
  await page.evaluate(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    await registration.update();
    await new Promise((resolve) => {
      const installed = () => registration.waiting && resolve();
      installed();
      registration.installing?.addEventListener('statechange', installed);
    });
  });
  await new Promise((r) => setTimeout(r, 500));
  assert.deepEqual(await secondBuild(), { page: false, worker: false });
  // Loaded again, the page takes the new build, all of it.
  // It loads itself again once the new build has taken over, which a wait in the page would not
  // outlive. The browser may hold the new build back while the old one finishes what it was
  // doing: then it takes over at a later load.
  const showsSecond = () => page.evaluate(() => new XMLSerializer().serializeToString(document).includes('the second build')).catch(() => false);
  let shown = false;
  for (let load = 0; load < 3 && !shown; load++) {
    await page.reload();
    for (const until = Date.now() + 5000; !shown && Date.now() < until;) {
      shown = await showsSecond();
      await new Promise((r) => setTimeout(r, 200));
    }
  }
  assert.ok(shown, 'the second build took over within three loads');
  await waitForScreen(page, 'notice');
  assert.deepEqual(await secondBuild(), { page: true, worker: true });
  const second = await keptBuilds(page);
  assert.equal(second.names.length, 1);
  assert.notEqual(second.names[0], first.names[0]);
  await page.close();
  await stopServing(served);
  fs.rmSync(site, { recursive: true });
});

test('with --look scanlines the page darkens the last row that shows each of the picture\'s lines, its border plain, at the device\'s pixels', async () => {
  for (const deviceScaleFactor of [1, 2]) {
    const shown = async (query) => {
      const page = await browser.newPage();
      await page.setViewport({ width: 1024, height: 768, deviceScaleFactor });
      await page.goto(address + query);
      await waitForScreen(page, 'notice');
      await new Promise((r) => setTimeout(r, 500));
      return page;
    };
    const plainPage = await shown('');
    // The plain canvas's pixels, as a PNG.
    const plain = await plainPage.evaluate(async () => {
      const { width, height, data } = await window.vortane.pictureDots();
      const copy = new OffscreenCanvas(width, height);
      copy.getContext('2d').putImageData(new ImageData(data, width, height), 0, 0);
      const bytes = new Uint8Array(await (await copy.convertToBlob({ type: 'image/png' })).arrayBuffer());
      let text = '';
      for (const byte of bytes) text += String.fromCharCode(byte);
      return `data:image/png;base64,${btoa(text)}`;
    });
    await plainPage.close();
    const page = await shown('?arg=--look&arg=scanlines');
    const rows = await page.evaluate(async (plainUrl) => {
      const canvas = await window.vortane.pictureDots();
      const image = await createImageBitmap(await (await fetch(plainUrl)).blob());
      const scratch = new OffscreenCanvas(canvas.width, canvas.height).getContext('2d');
      scratch.drawImage(image, 0, 0);
      const expected = scratch.getImageData(0, 0, canvas.width, canvas.height).data;
      const got = canvas.data;
      const left = Math.ceil((32 * canvas.width) / 704 - 0.5);
      const right = Math.ceil((672 * canvas.width) / 704 - 0.5);
      // A row shows the line under its middle; the last of a line's rows, when it has two or
      // more, is to be dark (black stays black), every other row as in the plain look.
      const lineOf = (y) => Math.floor(((y + 0.5) * 240) / canvas.height);
      const wrong = [];
      let darkened = 0;
      let runStart = 0;
      for (let y = 0; y < canvas.height; y++) {
        const line = lineOf(y);
        const last = y + 1 === canvas.height || lineOf(y + 1) !== line;
        const dark = last && y - runStart >= 1 && line >= 20 && line < 220;
        if (last) runStart = y + 1;
        let same = true;
        let halved = true;
        for (let x = 0; x < canvas.width; x++) {
          for (let c = 0; c < 3; c++) {
            const i = 4 * (y * canvas.width + x) + c;
            same &&= got[i] === expected[i];
            halved &&= x < left || x >= right ? got[i] === expected[i] : Math.abs(got[i] - expected[i] / 2) <= 1;
          }
        }
        if (dark ? !halved : !same) wrong.push(y);
        if (dark && !same) darkened++;
      }
      return { height: canvas.height, wrong, darkened };
    }, plain);
    await page.close();
    assert.ok(rows.height >= 2 * 240, `${rows.height} rows`);
    assert.deepEqual(rows.wrong, [], `rows not as the look has them, at ${deviceScaleFactor} pixels a CSS pixel`);
    assert.ok(rows.darkened >= 50, `${rows.darkened} rows darkened`);
  }
});

// --- time travel -----------------------------------------------------------------------------

// Starts a shown run in the page (not awaited): window.ended settles with its exit.
function startShownRun(page, args, files = {}) {
  return page.evaluate((args, files) => {
    const given = Object.fromEntries(Object.entries(files).map(([name, text]) => [name, new TextEncoder().encode(text)]));
    window.ended = window.vortane.run(args, given).then((e) => ({
      code: e.code,
      files: Object.fromEntries(Object.entries(e.files).map(([name, bytes]) => [name, new TextDecoder().decode(bytes)])),
      output: window.vortane.status.output,
    }));
  }, args, files);
}

// The virtual second the page's screen is at.
async function screenSecond(page) {
  const dump = await page.evaluate(() => window.vortane.screen());
  return dump ? Number(/^time (\S+)/.exec(dump)[1]) : null;
}

async function waitForSecond(page, seconds, timeout_ms = 20000) {
  await page.waitForFunction(async (seconds) => {
    const dump = await window.vortane.screen();
    return dump && Number(/^time (\S+)/.exec(dump)[1]) >= seconds;
  }, { timeout: timeout_ms, polling: 100 }, seconds);
}

const travels = (page) => page.evaluate(() => window.vortane.status.travels.length);
const hostKeyLines = (record) => record.split('\n').filter((l) => / (down|up) f[3-7]$/.test(l));
const tempFile = (name, text) => {
  const file = path.join(os.tmpdir(), name);
  fs.writeFileSync(file, text);
  return file;
};

test('F4 saves to a slot that the page keeps in the browser; F5 in a fresh page loads it, and the game goes on as a native run of the save does', async () => {
  const page = await openPage('?manual');
  // Into a game and its first 12 s of play, then no key held: a load goes on with the keys as the
  // save has them, as --load does.
  const keys = fs.readFileSync(scriptedGame, 'utf8').split('\n').filter((l) => !/^\d/.test(l) || Number(l.split(' ')[0]) <= 12360).join('\n');
  await startShownRun(page, ['--speed', '8', '--keys', '/keys.txt', '--until', '30'], { '/keys.txt': keys });
  await waitForSecond(page, 14);
  await press(page, 'F3');  // slot 2
  await press(page, 'F7', 300);  // 4 times the speed while held
  await press(page, 'F4');
  await page.waitForFunction(() => '/slot-2.rec' in window.vortane.status.kept, { timeout: 10000 });
  const first = await page.evaluate(() => window.ended);
  assert.equal(first.code, 124, first.output);
  assert.match(first.output, /vortane: slot 2\nvortane: x4\nvortane: x8\n[\s\S]*vortane: saved to slot 2\n/);
  const save = await page.evaluate(async () => new TextDecoder().decode((await window.vortane.keptFiles())['/slot-2.rec']));
  assert.match(save, /travel save\n[^\n]* end saved xxh64 [0-9a-f]{16} [0-9a-f]{16} [0-9a-f]{16}\n$/);
  const savedAt_s = Number(/(\S+) end saved/.exec(save)[1]) / 1000;
  assert.ok(savedAt_s >= 14, `saved at ${savedAt_s} s`);
  // The save's state is the one a native replay of it reaches there.
  const saveFile = tempFile('vortane-web-slot-2.rec', save);
  const nativeReplay = spawnSync(native, ['--headless', '--keys', saveFile], { encoding: 'utf8' });
  assert.equal(nativeReplay.status, 0, nativeReplay.stderr);
  // The host's keys reached neither the game nor its recording.
  assert.deepEqual(hostKeyLines(first.files['/record.txt']), []);
  assert.deepEqual(hostKeyLines(save), []);
  await page.close();

  // A fresh page has the save, and F5 (slot 2 chosen) goes on from it: what it shows later is
  // what a native run from the save shows.
  const fresh = await openPage('?manual');
  const later_s = Math.ceil(savedAt_s) + 10;
  await startShownRun(fresh, ['--speed', '8', '--dump', `${later_s}:/later.txt`, '--until', String(later_s + 1)]);
  await waitForScreen(fresh, 'notice');
  await press(fresh, 'F3');
  await press(fresh, 'F5');
  await fresh.waitForFunction(() => window.vortane.status.travels.length === 1, { timeout: 10000 });
  const loaded = await fresh.evaluate(() => window.ended);
  assert.equal(loaded.code, 124, loaded.output);
  assert.match(loaded.output, /vortane: loading slot 2\n/);
  assert.doesNotMatch(loaded.output, /differs/);
  const fromSave = runNative(['--load', saveFile, '--until', String(later_s + 1)], [later_s]);
  assert.equal(fromSave.status, 124, fromSave.stderr);
  assert.equal(loaded.files['/later.txt'], fromSave.dumps[later_s]);
  // Its recording says it loaded, and replays natively to the same end.
  const record = loaded.files['/record.txt'];
  assert.match(record, /travel load\n/);
  assert.deepEqual(hostKeyLines(record), []);
  const replayed = runNative(['--keys', tempFile('vortane-web-loaded-record.txt', record)], [later_s]);
  assert.equal(replayed.status, 0, replayed.stderr);
  assert.equal(replayed.dumps[later_s], fromSave.dumps[later_s]);
  await fresh.close();
});

test('F6 held rewinds in the page; its recording replays natively to the same end, and the Rewind button does as F6 does', async () => {
  const page = await openPage('?manual');
  const keys = fs.readFileSync(scriptedGame, 'utf8');
  const until_s = 40;
  await startShownRun(page, ['--speed', '4', '--keys', '/keys.txt', '--dump', `${until_s - 1}:/end.txt`, '--until', String(until_s)], { '/keys.txt': keys });
  await waitForSecond(page, 16);
  await page.keyboard.down('F6');
  await new Promise((r) => setTimeout(r, 1000));
  await page.keyboard.up('F6');
  await page.waitForFunction(() => window.vortane.status.travels.length === 1, { timeout: 10000 });
  const back_s = await screenSecond(page);
  await waitForSecond(page, back_s + 2);
  // The button, held, the same.
  const button = await page.$('[data-action="rewind"]');
  const box = await button.boundingBox();
  await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
  await page.mouse.down();
  await new Promise((r) => setTimeout(r, 600));
  await page.mouse.up();
  await page.waitForFunction(() => window.vortane.status.travels.length === 2, { timeout: 10000 });
  // The speed buttons halve and double the speed of play, which the next instance keeps.
  await page.click('[data-action="film-slower"]');
  await page.click('[data-action="film-faster"]');
  const exit = await page.evaluate(() => window.ended);
  assert.equal(exit.code, 124, exit.output);
  assert.equal(exit.output.match(/vortane: rewound to second/g)?.length, 2, exit.output);
  assert.match(exit.output, /vortane: x2\nvortane: x4\n/);
  const record = exit.files['/record.txt'];
  assert.equal(record.match(/travel rewind\n/g)?.length, 2, record);
  assert.deepEqual(hostKeyLines(record), []);
  const replayed = runNative(['--keys', tempFile('vortane-web-rewound-record.txt', record)], [until_s - 1]);
  assert.equal(replayed.status, 0, replayed.stderr);
  assert.match(replayed.stderr, /replay ended where its recording ended/);
  assert.equal(replayed.dumps[until_s - 1], exit.files['/end.txt']);
  await page.close();
});

test('the page\'s film of a recording seeks with Home, → and End to the screens a native run shows at those moments, its position drawn over the picture, not into it', async () => {
  const film = path.join(os.tmpdir(), 'vortane-web-film.txt');
  const length_s = 45;
  const fromNative = runNative(['--keys', scriptedGame, '--until', String(length_s), '--record', film], [0, 20, length_s]);
  assert.equal(fromNative.status, 124, fromNative.stderr);
  const page = await openPage('?manual');
  await page.evaluate((text) => { window.vortane.watch(new TextEncoder().encode(text)); }, fs.readFileSync(film, 'utf8'));
  await waitForSecond(page, 1);
  assert.equal(await page.$eval('[data-action="film-pause"]', (e) => e.offsetParent !== null), true, 'the film\'s buttons show');
  await press(page, 'Space');
  await press(page, 'Home');
  await page.waitForFunction(() => window.vortane.status.travels.length === 1, { timeout: 10000 });
  await press(page, 'ArrowRight');
  await page.waitForFunction(() => window.vortane.status.travels.length === 2, { timeout: 10000 });
  await press(page, 'ArrowRight');
  await page.waitForFunction(() => window.vortane.status.travels.length === 3, { timeout: 10000 });
  await new Promise((r) => setTimeout(r, 300));
  assert.equal(await page.evaluate(() => window.vortane.screen()), fromNative.dumps[20], 'paused, 20 s in');
  // Sought to while paused, the picture is the one of where it stands.
  const shot = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'vortane-web-')), 'shot.png');
  const shotRun = spawnSync(native, ['--headless', '--keys', scriptedGame, '--until', '21', '--screenshot', `20:${shot}`]);
  assert.equal(shotRun.status, 124, String(shotRun.stderr));
  assert.equal(await differingDots(page, fs.readFileSync(shot)), 0, 'the canvas shows the picture 20 s in');
  // The bar over the picture says where the film stands; the picture under it is the game's.
  const overlaid = await page.evaluate(() => {
    const overlay = document.getElementById('overlay');
    const dots = overlay.getContext('2d').getImageData(0, 0, overlay.width, overlay.height).data;
    let shown = 0;
    for (let i = 3; i < dots.length; i += 4) if (dots[i] > 0) shown++;
    return shown;
  });
  assert.ok(overlaid > 1000, `${overlaid} dots of the overlay drawn`);
  await page.screenshot({ path: path.join(shots, 'film.png') });
  await press(page, 'End');
  await page.waitForFunction(() => window.vortane.status.travels.length === 4, { timeout: 10000 });
  await new Promise((r) => setTimeout(r, 300));
  assert.equal(await page.evaluate(() => window.vortane.screen()), fromNative.dumps[length_s], 'at its end');
  // No key of the film reached a recording: the film keeps none.
  assert.equal(await page.evaluate(() => window.vortane.status.output.includes('differs')), false);
  await page.close();
});

// --- figures ---------------------------------------------------------------------------------

// CPU seconds of a process and each of its descendants, by process id: { kind, cpu_s }, the
// browser's processes by their --type (renderer, gpu-process, utility), the rest as 'main'.
function treeCpu_s(rootPid) {
  const stats = new Map();
  for (const pid of fs.readdirSync('/proc').filter((p) => /^\d+$/.test(p))) {
    try {
      const stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      stats.set(Number(pid), { ppid: Number(fields[1]), cpu: Number(fields[11]) + Number(fields[12]) });
    } catch {}
  }
  const pids = new Set([rootPid]);
  for (let grew = true; grew;) {
    grew = false;
    for (const [pid, s] of stats) if (!pids.has(pid) && pids.has(s.ppid)) { pids.add(pid); grew = true; }
  }
  const tree = new Map();
  for (const pid of pids) {
    let kind = 'main';
    try { kind = /--type=([\w-]+)/.exec(fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8'))?.[1] ?? 'main'; } catch {}
    if (stats.has(pid)) tree.set(pid, { kind, cpu_s: stats.get(pid).cpu / 100 });
  }
  return tree;
}

// The share of one core that the process tree of `pid` takes over `seconds` (with `during` done
// meanwhile): { all, byKind }. A process that ends meanwhile is left out.
async function cpuShare(seconds, during = async () => {}, pid = browser.process().pid) {
  const before = treeCpu_s(pid);
  const wallBefore = Date.now();
  await during();
  await new Promise((r) => setTimeout(r, seconds * 1000 - (Date.now() - wallBefore)));
  const wall_s = (Date.now() - wallBefore) / 1000;
  const byKind = {};
  for (const [id, { kind, cpu_s }] of treeCpu_s(pid)) byKind[kind] = (byKind[kind] ?? 0) + (cpu_s - (before.get(id)?.cpu_s ?? 0)) / wall_s;
  return { all: Object.values(byKind).reduce((a, b) => a + b, 0), byKind };
}

// The page's hall of fame is the program's own: a game played there to its end (Esc) is kept in
// the browser, and the table beside the picture is the text native --scores prints for the same
// recordings; a recording given to Verify gets native --verify's lines.
test('games played in the page appear in its hall of fame with the lines native --scores gives for the same recordings, and a recording given is verified as natively', async () => {
  // A screen wide enough for the table beside the picture.
  const page = await openPageAt({ width: 1280, height: 720 });
  await waitForScreen(page, 'notice');
  await pressUntil(page, 'Space', 'menu');
  await press(page, 'Enter');
  await waitForScreen(page, 'attract');
  await pressUntil(page, 'Enter', 'playfield');
  await press(page, 'F1', 1500);
  await press(page, 'Escape');
  await page.waitForFunction(() => /game kept for the hall of fame/.test(window.vortane.status.output), { timeout: 20000 });
  await page.waitForFunction(() => window.vortaneFame.status.listed.length > 0, { timeout: 60000 });
  const shown = await page.evaluate(async () => {
    await window.vortaneFame.refresh();
    const kept = await window.vortane.keptFiles();
    return {
      table: document.getElementById('fame-table').textContent,
      listed: window.vortaneFame.status.listed,
      games: Object.fromEntries(window.vortaneFame.status.listed.map((name) => [name, new TextDecoder().decode(kept['/' + name])])),
      beside: (() => {
        const fame = document.getElementById('fame').getBoundingClientRect();
        const frame = document.getElementById('frame').getBoundingClientRect();
        return fame.left >= frame.right;
      })(),
    };
  });
  assert.ok(shown.beside, 'the table is beside the picture, not over it');
  const home = fs.mkdtempSync(path.join(os.tmpdir(), 'vortane-web-fame-'));
  const games = path.join(home, 'vortane', 'games');
  fs.mkdirSync(games, { recursive: true });
  for (const [name, text] of Object.entries(shown.games)) fs.writeFileSync(path.join(games, name), text);
  const env = { ...process.env, XDG_DATA_HOME: home };
  const scores = spawnSync(native, ['--scores'], { env, encoding: 'utf8' });
  assert.equal(scores.status, 0, scores.stderr);
  assert.equal(shown.table, scores.stdout);
  assert.match(shown.table, /straight/);
  await page.screenshot({ path: path.join(shots, 'hall-of-fame.png') });

  const given = path.join(games, shown.listed[0]);
  const verified = spawnSync(native, ['--verify', given], { env, encoding: 'utf8' });
  assert.equal(verified.status, 0, verified.stderr);
  await (await page.$('#fame-verify')).uploadFile(given);
  await page.waitForFunction(() => window.vortaneFame.status.verified !== null, { timeout: 60000 });
  const inPage = await page.evaluate(() => window.vortaneFame.status.verified);
  assert.equal(inPage.code, 0, inPage.stderr);
  assert.equal(inPage.stdout, verified.stdout);

  // Watch plays the entry as a film from where its game began: the playfield, not the notice.
  // The screen is asked for again where no answer comes: the game's worker, left for the film's,
  // may take a request before it is gone.
  await page.click('#fame-entries li:first-child button');
  let filmed = '';
  for (let attempt = 0; attempt < 20 && !screens.playfield(parseDump(filmed)); attempt++)
    filmed = await page.evaluate(() => Promise.race([window.vortane.screen(), new Promise((r) => setTimeout(() => r(''), 1000))])) ?? '';
  assert.ok(screens.playfield(parseDump(filmed)), `the film shows the game; its screen:\n${filmed}`);
  assert.ok(await page.evaluate(() => document.body.classList.contains('watching')));
  fs.rmSync(home, { recursive: true });
  await page.close();
});

const percent = (share) => `${(share * 100).toFixed(1)} %`;
const byKindText = ({ byKind }) => Object.entries(byKind).map(([kind, share]) => `${kind} ${percent(share)}`).join(', ');

// The page's CPU on its notice screen (no key: it stands still), first while the page still
// listens for a controller to come (for a while after it loads), then once it has stopped; and
// on the attract screen, in `chromium` (a browser of its own, or the tests' one).
async function pageScreensCpu(chromium) {
  const page = await chromium.newPage();
  await page.setViewport({ width: 800, height: 640 });
  await page.goto(address);
  await waitForScreen(page, 'notice');
  await new Promise((r) => setTimeout(r, 1000));
  const notice = await cpuShare(8, undefined, chromium.process().pid);
  await page.waitForFunction(() => !window.vortane.seeksControllers(), { timeout: 30000 });
  const stillNotice = await cpuShare(8, undefined, chromium.process().pid);
  await pressUntil(page, 'Space', 'menu');
  await press(page, 'Enter');
  await waitForScreen(page, 'attract');
  const attract = await cpuShare(10, undefined, chromium.process().pid);
  await page.close();
  return { notice, stillNotice, attract };
}

// The native window's CPU on the same screens, on a virtual display of its own: the release
// build's program (VORTANE_WINDOW_PROGRAM names another), where it and Xvfb are there; else null.
async function nativeWindowScreensCpu() {
  const program = process.env.VORTANE_WINDOW_PROGRAM ?? path.join(root, 'build/default/vortane');
  const xvfb = spawnSync('sh', ['-c', 'command -v Xvfb'], { encoding: 'utf8' }).stdout.trim();
  if (!fs.existsSync(program) || !xvfb) return null;
  const display = `:${100 + (process.pid % 400)}`;
  const server = spawn(xvfb, [display, '-screen', '0', '1280x1024x24', '-nolisten', 'tcp'], { stdio: 'ignore' });
  await new Promise((r) => setTimeout(r, 1000));
  // Its sound is played, as the page plays its own: into SDL's disk driver, which takes the
  // samples at the pace a device would.
  const env = { ...process.env, DISPLAY: display, SDL_AUDIODRIVER: 'disk', SDL_DISKAUDIOFILE: '/dev/null' };
  const keys = path.join(os.tmpdir(), 'vortane-web-attract-keys.txt');
  fs.writeFileSync(keys, '300 down space\n350 up space\n1000 down enter\n1050 up enter\n');
  const measure = async (args, from_s, seconds) => {
    const window = spawn(program, args, { env, stdio: 'ignore' });
    await new Promise((r) => setTimeout(r, from_s * 1000));
    const share = await cpuShare(seconds, undefined, window.pid);
    window.kill();
    await new Promise((r) => window.once('exit', r));
    return share;
  };
  try {
    return { notice: await measure(['--until', '30'], 3, 8), attract: await measure(['--keys', keys, '--until', '30'], 4, 10) };
  } finally {
    server.kill();
  }
}

test('figures: load to first picture, sizes, CPU on the notice and attract screens (the page with and without a GPU, the native window) and in a game, unpaced speed', async () => {
  const withGpu = await pageScreensCpu(browser);
  const gpuLess = await puppeteer.launch({ executablePath: chromium, headless: true, protocolTimeout: 60000, args: [...chromiumArgs, '--disable-gpu'] });
  const withoutGpu = await pageScreensCpu(gpuLess).finally(() => gpuLess.close());
  const nativeWindow = await nativeWindowScreensCpu();

  const page = await openPage();
  await page.waitForFunction(() => window.vortane.status.firstPicture_ms !== null, { timeout: 15000 });
  const firstPicture_ms = await page.evaluate(() => window.vortane.status.firstPicture_ms);
  await pressUntil(page, 'Space', 'menu');
  await press(page, 'Enter');
  await waitForScreen(page, 'attract');
  await pressUntil(page, 'Enter', 'playfield');
  const gameCpu = await cpuShare(10, async () => {
    await page.keyboard.down('F1');
    for (let i = 0; i < 8; i++) await press(page, i % 2 ? 'ArrowLeft' : 'ArrowRight', 500);
    await page.keyboard.up('F1');
  });
  await page.close();

  const sizes = Object.fromEntries(fs.readdirSync(webDir).filter((f) => fs.statSync(path.join(webDir, f)).isFile())
    .map((f) => [f, fs.statSync(path.join(webDir, f)).size]));
  const total = Object.values(sizes).reduce((a, b) => a + b, 0);
  // What the server sends a browser that takes gzip.
  let sent = 0;
  for (const name of Object.keys(sizes)) {
    const response = await fetch(address + name, { headers: { 'Accept-Encoding': 'gzip' } });
    sent += Number(response.headers.get('content-length'));
    await response.arrayBuffer();
  }

  const manual = await openPage('?manual');
  const keys = fs.readFileSync(scriptedGame, 'utf8');
  const inPage = await runInPage(manual, ['--keys', '/keys.txt', '--until', '95'], [], { '/keys.txt': keys });
  const fromNative = runNative(['--keys', scriptedGame, '--until', '95'], []);
  // A save made 60 virtual minutes into a session, loaded in the page: from the run's start to
  // the first screen after it.
  const hourSave = path.join(os.tmpdir(), 'vortane-web-hour-save.rec');
  const made = spawnSync(native, ['--headless', '--keys', scriptedGame, '--until', '3601', '--save', `3600:${hourSave}`], { encoding: 'utf8' });
  assert.equal(made.status, 124, made.stderr);
  const hourLoad = await manual.evaluate(async (save) => {
    const started = performance.now();
    window.vortane.run(['--load', '/save.rec'], { '/save.rec': new TextEncoder().encode(save) });
    const screen = await window.vortane.screen();
    return { ms: performance.now() - started, second: Number(/^time (\S+)/.exec(screen)[1]) };
  }, fs.readFileSync(hourSave, 'utf8'));
  assert.ok(hourLoad.second >= 3600, `the load went on from second ${hourLoad.second}`);
  await manual.close();

  console.log('\nBrowser build figures (headless Chromium, software rendering):');
  console.log(`  load to first picture:     ${firstPicture_ms.toFixed(0)} ms`);
  console.log(`  sizes:                     ${Object.entries(sizes).map(([f, n]) => `${f} ${n}`).join(', ')}; total ${total} bytes`);
  console.log(`  sent gzipped:              ${sent} bytes`);
  console.log('  CPU, a share of one core (the page: all of the browser\'s processes):');
  const screenNames = { notice: 'notice screen, controllers sought', stillNotice: 'notice screen, still', attract: 'attract screen' };
  for (const screen of ['notice', 'stillNotice', 'attract']) {
    const native = nativeWindow?.[screen === 'stillNotice' ? 'notice' : screen].all;
    const times = (share) => (native ? ` = ${(share / native).toFixed(1)}x the window's` : '');
    console.log(`    ${screenNames[screen]}: page ${percent(withGpu[screen].all)}${times(withGpu[screen].all)} (${byKindText(withGpu[screen])});` +
      ` page with --disable-gpu ${percent(withoutGpu[screen].all)}${times(withoutGpu[screen].all)} (${byKindText(withoutGpu[screen])});` +
      ` native window, its sound played ${native === undefined ? 'not measured (no release build or Xvfb)' : percent(native)}`);
  }
  console.log(`    game with keys: ${percent(gameCpu.all)} (${byKindText(gameCpu)})`);
  console.log(`  load of a save 60 min in:  ${hourLoad.ms.toFixed(0)} ms to the first screen after it (goal 2000 ms)`);
  console.log(`  unpaced, 95 virtual s:     page ${inPage.wall_ms.toFixed(0)} ms (${(95000 / inPage.wall_ms).toFixed(0)}x), native headless ${fromNative.wall_ms.toFixed(0)} ms (${(95000 / fromNative.wall_ms).toFixed(0)}x, process start included)`);
  assert.equal(inPage.code, 124);
});
