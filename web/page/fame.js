// The hall of fame beside the picture: the table the program proves of the games this browser
// keeps (vortane --scores, the kept games re-run headless by the module itself), with Watch and
// Download for each entry, and the program's verification of a recording the player gives it.
// The page only passes files and shows the program's text; the names, the proof and the table are
// the program's (src/host/web/page_fame.h).
'use strict';

const fameSection = document.getElementById('fame');
const fameTable = document.getElementById('fame-table');
const fameNotes = document.getElementById('fame-notes');
const fameEntries = document.getElementById('fame-entries');
const fameVerified = document.getElementById('fame-verified');
const LISTED_PATH = '/listed.txt';
const VERIFIED_PATH = '/verify.rec';
const fameStatus = { tables: 0, text: '', listed: [], verified: null };

// Runs the program headless with `args`, in a worker of its own (the game's is inside its run),
// given the data file, the files this browser keeps and `files`; what it keeps and forgets is kept
// and forgotten as the game's run's is. Resolves with { code, stdout, stderr, files }.
async function fameRun(args, files = {}) {
  const data = await dataFile();
  const kept = await keptFiles().catch(() => ({}));
  return new Promise((resolve, reject) => {
    const helper = new Worker('worker.js');
    const output = { stdout: '', stderr: '' };
    helper.onmessage = (event) => {
      const message = event.data;
      if (message.type === 'output') output[message.stream] += message.text;
      if (message.type === 'keep') keptFile(message.path, message.bytes).catch((error) => console.warn(`${message.path} not kept: ${error.message}`));
      if (message.type === 'forget') forgetKeptFile(message.path).catch((error) => console.warn(`${message.path} not forgotten: ${error.message}`));
      if (message.type !== 'exit') return;
      helper.terminate();
      resolve({ code: message.code, ...output, files: message.files });
    };
    helper.onerror = (event) => {
      helper.terminate();
      reject(new Error(event.message));
    };
    // A headless run takes none of the page's input, pictures or sound: small buffers of its own.
    const shared = { input: new SharedArrayBuffer(4 * 16), pictures: new SharedArrayBuffer(32), sound: new SharedArrayBuffer(64) };
    helper.postMessage({ type: 'run', args, files: { '/VORTANE.EXE': data, ...kept, ...files }, shared });
  });
}

function download(name, bytes) {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([bytes], { type: 'text/plain' }));
  link.download = name;
  link.click();
  URL.revokeObjectURL(link.href);
}

function fameButton(text, title, onClick) {
  const button = document.createElement('button');
  button.textContent = text;
  button.title = title;
  button.addEventListener('click', onClick);
  return button;
}

// The program's table, and for each entry it lists (the kept game's file, a line each of
// /listed.txt in the table's order) a Watch that plays it from where its game began and a
// Download of its recording.
function showScores(result) {
  const listed = new TextDecoder().decode(result.files[LISTED_PATH] ?? new Uint8Array()).split('\n').filter(Boolean);
  fameStatus.tables++;
  fameStatus.text = result.stdout;
  fameStatus.listed = listed;
  fameTable.textContent = result.stdout;
  fameNotes.textContent = result.stderr;
  fameEntries.replaceChildren(...listed.map((file, i) => {
    const item = document.createElement('li');
    item.append(`${i + 1} `,
      fameButton('Watch', `Plays entry ${i + 1} as a film, from where its game began`, () => {
        startWorker();
        document.body.classList.add('watching');
        run(['--watch', String(i + 1)], {}, { record: false });
      }),
      fameButton('Download', `Saves ${file}, which vortane --verify proves`, () => download(file, result.files['/' + file])));
    return item;
  }));
  fameSection.hidden = false;
}

// One table at a time; asked for again while one is made, it is made once more after it.
let fameUnderWay = null;
let fameAgain = false;
function refreshFame() {
  if (fameUnderWay) {
    fameAgain = true;
    return fameUnderWay;
  }
  fameUnderWay = (async () => {
    do {
      fameAgain = false;
      showScores(await fameRun(['--scores']));
    } while (fameAgain);
  })().catch((error) => { fameNotes.textContent = `The table could not be made: ${error.message}`; })
    .finally(() => { fameUnderWay = null; });
  return fameUnderWay;
}

document.getElementById('fame-verify').addEventListener('change', async (e) => {
  const file = e.target.files[0];
  e.target.value = '';  // the same file chosen again is verified again
  if (!file) return;
  fameVerified.textContent = `Verifying ${file.name}...`;
  const result = await fameRun(['--verify', VERIFIED_PATH], { [VERIFIED_PATH]: new Uint8Array(await file.arrayBuffer()) });
  fameStatus.verified = result;
  fameVerified.textContent = `${file.name}:\n${result.stderr}${result.stdout}`;
});

// A game that has ended is kept (page.js tells of each file kept): the table is made again.
document.addEventListener('vortane-kept', refreshFame);
window.vortaneFame = { refresh: refreshFame, status: fameStatus };
refreshFame();
