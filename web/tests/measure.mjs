// The web page's figures for the README, measured in headless Chromium on
// this machine: the site's size, the time from navigation to a usable board,
// and the 9-input table's time in the page against the native tool's.
// Run: node tests/measure.mjs (after tools/build_web.sh and the native build).

import { execFileSync } from 'node:child_process';
import { readdirSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { cli, dataDir, openPage, site, startBrowser, startServer } from './harness.mjs';

const size = dir => readdirSync(dir).reduce((n, f) => {
  const s = statSync(join(dir, f));
  return n + (s.isDirectory() ? size(join(dir, f)) : s.size);
}, 0);

const median = xs => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const runs = 7;
const { server, url } = await startServer();
const browser = await startBrowser();
const ready = [];
const table = [];
const core = [];
const warm = [];
const warmCore = [];
for (let k = 0; k < runs; ++k) {
  const page = await openPage(browser, url);
  ready.push(Number(await page.$eval('body', b => b.dataset.readyMillis)));
  await page.goto(`${url}?open=circuits/nine_inputs.gvl&view=table`);
  await page.waitForSelector('body[data-ready="true"]');
  table.push(Number(await page.$eval('#table-view', v => v.dataset.millis)));
  core.push(Number(await page.$eval('#table-view', v => v.dataset.coreMillis)));
  // The same table opened again (F3), the page and its WebAssembly warm.
  await page.evaluate(() => window.gravelune.openTable());
  warm.push(Number(await page.$eval('#table-view', v => v.dataset.millis)));
  warmCore.push(Number(await page.$eval('#table-view', v => v.dataset.coreMillis)));
  await page.close();
}
await browser.close();
server.close();
const native = [];
for (let k = 0; k < runs; ++k) {
  const t0 = process.hrtime.bigint();
  execFileSync(cli, ['table', join(dataDir, 'nine_inputs.gvl')]);
  native.push(Number(process.hrtime.bigint() - t0) / 1e6);
}
console.log(`site: ${size(site)} bytes`);
console.log(`navigation to a usable board: ${median(ready)} ms (median of ${runs})`);
console.log(`9-input table in the page, opened by the link: ${median(table)} ms (the core's part: ${median(core)} ms)`);
console.log(`the same table opened again: ${median(warm)} ms (the core's part: ${median(warmCore)} ms)`);
console.log(`native gravelune-cli table, whole process: ${median(native).toFixed(1)} ms`);
console.log(`load average while measuring: ${(await import('node:os')).loadavg()[0].toFixed(1)} on ${(await import('node:os')).cpus().length} cores`);
