// What the page's tests share: a static server for the built site (and the
// golden circuits under /circuits/, as a teacher would put them beside the
// page), Debian's Chromium driven headless through the DevTools protocol,
// and the native command-line tool to compare with.

import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { extname, join, normalize, resolve } from 'node:path';
import puppeteer from 'puppeteer-core';

export const root = resolve(import.meta.dirname, '../..');
export const site = process.env.GRAVELUNE_SITE ?? join(root, 'build-web/site');
export const dataDir = join(root, 'tests/data');
export const cli = process.env.GRAVELUNE_CLI ?? join(root, 'build/bin/gravelune-cli');
export const chromium = process.env.GRAVELUNE_CHROMIUM ?? '/usr/bin/chromium';

const types = {
  '.html': 'text/html; charset=utf-8', '.css': 'text/css', '.js': 'text/javascript', '.mjs': 'text/javascript',
  '.wasm': 'application/wasm', '.svg': 'image/svg+xml', '.json': 'application/json', '.gvl': 'application/octet-stream',
};

// Serves the site on a free port of 127.0.0.1; /circuits/NAME is tests/data/NAME,
// and each folder of `more` ({'/prefix/': folder}) is served under its prefix.
export async function startServer(more = {}) {
  const folders = { '/circuits/': dataDir, ...more };
  const server = createServer((req, res) => {
    let path;
    try {
      path = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    } catch {
      res.writeHead(400, { 'Content-Type': 'text/plain' });
      res.end('bad address');
      return;
    }
    const prefix = Object.keys(folders).find(p => path.startsWith(p));
    const [base, rel] = prefix ? [folders[prefix], path.slice(prefix.length)] : [site, path.slice(1) || 'index.html'];
    const file = normalize(join(base, rel));
    try {
      if (!file.startsWith(base) || !statSync(file).isFile()) throw new Error('absent');
      res.writeHead(200, { 'Content-Type': types[extname(file)] ?? 'application/octet-stream' });
      res.end(readFileSync(file));
    } catch {
      res.writeHead(404, { 'Content-Type': 'text/plain' });
      res.end('absent');
    }
  });
  await new Promise(ok => server.listen(0, '127.0.0.1', ok));
  return { server, url: `http://127.0.0.1:${server.address().port}/` };
}

export async function startBrowser() {
  const profile = mkdtempSync(join(tmpdir(), 'gravelune-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: chromium,
    headless: true,
    userDataDir: profile,
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--disable-dev-shm-usage'],
  });
  browser.once('disconnected', () => {
    // Chromium may still be writing its profile as it goes.
    setTimeout(() => { try { rmSync(profile, { recursive: true, force: true, maxRetries: 5 }); } catch { /* left in /tmp */ } }, 200);
  });
  return browser;
}

// A page of the site, ready (the core loaded, the board drawn).
export async function openPage(browser, url, width = 1366, height = 768) {
  const page = await browser.newPage();
  await page.setViewport({ width, height });
  const errors = [];
  page.on('pageerror', e => errors.push(String(e)));
  // What the page's security policy refused, for the tests to look at.
  await page.evaluateOnNewDocument(() => {
    window.refusedByPolicy = [];
    document.addEventListener('securitypolicyviolation',
      e => window.refusedByPolicy.push(`${e.effectiveDirective} ${e.blockedURI}`));
  });
  await page.goto(url);
  await page.waitForSelector('body[data-ready="true"]', { timeout: 30000 });
  page.pageErrors = errors;
  return page;
}

// What the page's content security policy refused since the page opened.
export async function refusedByPolicy(page) {
  return page.evaluate(() => window.refusedByPolicy);
}

// Saves the circuit on the page with "Enregistrer" (a download): the file's path.
export async function saveByDownload(page, name) {
  const folder = mkdtempSync(join(tmpdir(), 'gravelune-save-'));
  const cdp = await page.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: folder });
  await page.click('#cmd-save');
  return waitForFile(join(folder, name));
}

export async function waitForFile(path) {
  for (let k = 0; k < 100 && !existsSync(path); ++k) await new Promise(r => setTimeout(r, 100));
  if (!existsSync(path)) throw new Error(`${path} never came`);
  // A download is renamed into place once written.
  return path;
}

export function runCli(...args) {
  return execFileSync(cli, args, { encoding: 'utf8' });
}

// The message box shown now: its title and text; OK closes it.
export async function takeMessage(page) {
  await page.waitForSelector('dialog#message[open]', { timeout: 10000 });
  const box = await page.$eval('dialog#message', d => ({
    title: d.querySelector('#message-title').textContent, text: d.querySelector('#message-text').textContent,
  }));
  await page.click('#message-ok');
  await page.waitForFunction(() => !document.querySelector('dialog#message[open]') ||
    document.querySelector('#message-title').textContent !== '');
  return box;
}

export async function messageShown(page) {
  return page.$eval('dialog#message', d => d.open);
}

// The truth table shown: its header cells and rows of cells.
// Rows past the first screen come in parts while the page is idle: every one is
// waited for.
export async function shownTable(page) {
  await page.waitForSelector('#truth-table[data-complete="true"]', { timeout: 10000 });
  return page.$eval('#truth-table', t => ({
    headers: [...t.querySelectorAll('thead th')].map(th => th.textContent),
    rows: [...t.querySelectorAll('tbody tr')].map(tr => [...tr.cells].map(td => td.textContent)),
  }));
}

export async function shownEquations(page) {
  return page.$$eval('#equations .equation:not(.light)', rows => rows.map(r => r.dataset.text));
}

// The same as gravelune-cli table prints it.
export function cliTable(text) {
  const lines = text.trimEnd().split('\n');
  return { headers: lines[0].split('\t'), rows: lines.slice(1).map(l => l.split('\t')) };
}

// The mouse at the board's holes, where the page draws them.
export async function hole(page, c, r) {
  return page.evaluate((c, r) => window.gravelune.holeOnScreen(c, r), c, r);
}

export async function clickHole(page, c, r) {
  const p = await hole(page, c, r);
  await page.mouse.move(p.x, p.y, { steps: 2 });
  await page.mouse.down();
  await page.mouse.up();
}

export async function dragWire(page, [c1, r1], [c2, r2]) {
  const a = await hole(page, c1, r1);
  const b = await hole(page, c2, r2);
  await page.mouse.move(a.x, a.y, { steps: 2 });
  await page.mouse.down();
  await page.mouse.move(b.x, b.y, { steps: 6 });
  await page.mouse.up();
}
