// The web page's figures for the README, measured in headless Chromium on
// this machine: the site's size, the time from navigation to a usable board,
// and the 9-input tables' time in the page against the native tool's.
// Run from the worktree, after tools/build_web.sh and the native build:
//   node web/tests/measure.mjs [runs] [circuit.gvl ...]
// Each run starts a new Chromium with an empty profile (a first visit: no
// cache), then opens the page again in it (a second visit). Every figure is
// given as "best / median" of the runs, with the machine's load.

import { execFileSync } from 'node:child_process';
import { readdirSync, statSync } from 'node:fs';
import { cpus, loadavg } from 'node:os';
import { join } from 'node:path';
import { cli, dataDir, site, startBrowser, startServer } from './harness.mjs';

const args = process.argv.slice(2);
const runs = Number(args.find(a => /^\d+$/.test(a)) ?? 7);
const circuits = args.filter(a => a.endsWith('.gvl'));
if (!circuits.length) circuits.push('nine_inputs.gvl', 'not_all_equal9.gvl', 'count9_bit1.gvl');

const files = dir => readdirSync(dir).flatMap(f => {
  const path = join(dir, f);
  return statSync(path).isDirectory() ? files(path) : [path];
});
const bytes = paths => paths.reduce((n, f) => n + statSync(f).size, 0);
const sorted = xs => [...xs].sort((a, b) => a - b);
const median = xs => sorted(xs)[Math.floor(xs.length / 2)];
const ms = x => `${Math.round(x)} ms`;
const figure = xs => `${ms(sorted(xs)[0])} / ${ms(median(xs))}`;
const load = () => loadavg().map(l => l.toFixed(1)).join(' ');

const loadBefore = load();
const { server, url } = await startServer();

// A page, measured from its navigation until the board can be used.
async function visit(browser, address) {
  const page = await browser.newPage();
  await page.setViewport({ width: 1366, height: 768 });
  await page.goto(address);
  await page.waitForSelector('body[data-ready="true"]', { timeout: 30000 });
  const ready = Number(await page.$eval('body', b => b.dataset.readyMillis));
  // When the board's artwork was in: the last picture fetched before the board could be used.
  const artwork = await page.evaluate(() => Math.max(0, ...performance.getEntriesByType('resource')
    .filter(e => e.name.includes('/images/')).map(e => e.responseEnd)));
  return { page, ready, artwork };
}

// The table view's figures, counted from the command that opened it: the
// core's part, the first screen of rows laid out, then painted, every row in.
async function tableFigures(page) {
  await page.waitForSelector('#truth-table[data-complete="true"]', { timeout: 30000 });
  await page.waitForFunction(() => document.getElementById('truth-table').dataset.shownAt !== undefined);
  return page.evaluate(() => {
    const view = document.getElementById('table-view').dataset;
    const table = document.getElementById('truth-table');
    const started = Number(view.startedAt);
    return {
      core: Number(view.coreMillis), first: Number(view.millis), shown: Number(table.dataset.shownAt) - started,
      complete: Number(table.dataset.completedAt) - started, rows: table.tBodies.length &&
        [...table.tBodies].reduce((n, b) => n + b.rows.length, 0),
    };
  });
}

const firstVisit = [];
const secondVisit = [];
const artwork = [];
const tables = Object.fromEntries(circuits.map(c => [c, { link: [], first: [], again: [] }]));
for (let k = 0; k < runs; ++k) {
  const browser = await startBrowser();
  const first = await visit(browser, url);
  firstVisit.push(first.ready);
  artwork.push(first.artwork);
  await first.page.close();
  const second = await visit(browser, url);
  secondVisit.push(second.ready);
  await second.page.close();
  for (const name of circuits) {
    const { page } = await visit(browser, `${url}?open=circuits/${name}&view=table`);
    tables[name].link.push(await tableFigures(page));
    // The same table opened again (F3), the page and its WebAssembly warm.
    await page.evaluate(() => window.gravelune.openTable());
    tables[name].again.push(await tableFigures(page));
    await page.close();
    // The circuit opened by a link without its table, then the table asked for (F3).
    const opened = await visit(browser, `${url}?open=circuits/${name}`);
    await opened.page.evaluate(() => window.gravelune.openTable());
    tables[name].first.push(await tableFigures(opened.page));
    await opened.page.close();
  }
  await browser.close();
}
server.close();

const native = {};
for (const name of circuits) {
  native[name] = [];
  for (let k = 0; k < Math.max(runs, 11); ++k) {
    const t0 = process.hrtime.bigint();
    execFileSync(cli, ['table', join(dataDir, name)]);
    native[name].push(Number(process.hrtime.bigint() - t0) / 1e6);
  }
}

const all = files(site);
const kind = re => bytes(all.filter(f => re.test(f)));
console.log(`site: ${bytes(all)} bytes (WebAssembly ${kind(/\.wasm$/)}, JavaScript ${kind(/\.m?js$/)}, ` +
  `artwork ${kind(/\/images\//)}, page and style sheet ${kind(/\.(html|css)$/)})`);
console.log(`figures below: best / median of ${runs} runs`);
console.log(`navigation to a usable board, first visit (empty cache): ${figure(firstVisit)}` +
  ` (artwork all in: ${figure(artwork)})`);
console.log(`navigation to a usable board, second visit: ${figure(secondVisit)}`);
for (const name of circuits) {
  const t = tables[name];
  const part = (xs, key) => figure(xs.map(x => x[key]));
  console.log(`${name} (${t.link[0].rows} rows), gravelune-cli table, whole process: ${figure(native[name])}`);
  for (const [what, xs] of [['opened by ?open=…&view=table', t.link], ['first asked for (F3) after ?open=…', t.first],
    ['opened again (F3)', t.again]])
    console.log(`  ${what}: first screen laid out ${part(xs, 'first')}, painted ${part(xs, 'shown')},` +
      ` every row in ${part(xs, 'complete')} (the core's part ${part(xs, 'core')})`);
}
console.log(`load average (1, 5, 15 min) before: ${loadBefore}, after: ${load()}, on ${cpus().length} cores`);
