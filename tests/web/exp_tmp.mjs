import puppeteer from 'puppeteer-core';
import { spawn } from 'node:child_process';
import fs from 'node:fs';
const dir = process.argv[2];
const extra = process.argv.slice(3);
const server = spawn('python3', ['web/serve.py', dir, '--port', '0', '--quiet'], { stdio: ['ignore', 'pipe', 'inherit'] });
const address = await new Promise((r) => server.stdout.once('data', (l) => r(l.toString().trim())));
const browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true, args: ['--mute-audio', '--no-sandbox', '--disable-background-networking', ...extra] });
function tree(root) {
  const stats = new Map();
  for (const pid of fs.readdirSync('/proc').filter((p) => /^\d+$/.test(p))) {
    try { const st = fs.readFileSync(`/proc/${pid}/stat`, 'utf8'); const f = st.slice(st.lastIndexOf(')') + 2).split(' '); stats.set(Number(pid), { ppid: Number(f[1]), cpu: Number(f[11]) + Number(f[12]) }); } catch {}
  }
  const pids = new Set([root]);
  for (let g = true; g;) { g = false; for (const [p, s] of stats) if (!pids.has(p) && pids.has(s.ppid)) { pids.add(p); g = true; } }
  const by = {};
  for (const p of pids) { let k = 'main'; try { k = /--type=([\w-]+)/.exec(fs.readFileSync(`/proc/${p}/cmdline`, 'utf8'))?.[1] ?? 'main'; } catch {} by[k] = (by[k] ?? 0) + (stats.get(p)?.cpu ?? 0); }
  return by;
}
const page = await browser.newPage();
await page.setViewport({ width: 800, height: 640 });
await page.goto(address);
await new Promise((r) => setTimeout(r, 1500));
const key = async (k) => { await page.keyboard.down(k); await new Promise((r) => setTimeout(r, 80)); await page.keyboard.up(k); };
await key('Space'); await new Promise((r) => setTimeout(r, 1500)); await key('Enter'); await new Promise((r) => setTimeout(r, 3000));
const c0 = await page.evaluate(() => Atomics.load(pictureHeader, 0));
const a = tree(browser.process().pid); const t = Date.now();
await new Promise((r) => setTimeout(r, 6000));
const b = tree(browser.process().pid); const s = (Date.now() - t) / 1000;
const c1 = await page.evaluate(() => Atomics.load(pictureHeader, 0));
const out = Object.entries(b).map(([k, v]) => `${k} ${((v - (a[k] ?? 0)) / s).toFixed(1)}%`).join(' ');
const total = Object.entries(b).reduce((n, [k, v]) => n + (v - (a[k] ?? 0)), 0) / s;
console.log(`total ${total.toFixed(1)}% ${out}; pictures/s ${((c1 - c0) / s).toFixed(1)}`);
await browser.close(); server.kill();
