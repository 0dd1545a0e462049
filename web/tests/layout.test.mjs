// The page in small windows, at a zoom of 200 % and under a finger: a wire
// drawn by a drag, with the board standing still under the pointer whatever
// the status line says; and what the status line says.

import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { hole, openPage, startBrowser, startServer } from './harness.mjs';

let server, url, browser;
before(async () => {
  ({ server, url } = await startServer());
  browser = await startBrowser();
});
after(async () => {
  await browser?.close();
  server?.close();
});

const wireCount = page => page.$$eval('#board image[data-kind="2"]', i => i.length);
const boardBox = page => page.$eval('#board', b => { const r = b.getBoundingClientRect(); return [r.x, r.y, r.width, r.height]; });
const status = page => page.$eval('#status', s => s.textContent);

// A page of this size (CSS pixels) at this scale, touch or not.
async function pageOf(width, height, deviceScaleFactor, hasTouch) {
  const page = await openPage(browser, url, width, height);
  await page.setViewport({ width, height, deviceScaleFactor, hasTouch, isMobile: false });
  // The board fits its new room once the page has seen the change.
  await page.evaluate(() => new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r))));
  return page;
}

// The pointer's path from one hole to another, with what the board's place
// was halfway, while the status line asks for the release.
async function drag(page, from, to, finger) {
  const a = await hole(page, ...from);
  const b = await hole(page, ...to);
  const steps = 8;
  const at = k => [a.x + (b.x - a.x) * k / steps, a.y + (b.y - a.y) * k / steps];
  let halfway = null;
  let prompt = '';
  if (finger) await page.touchscreen.touchStart(a.x, a.y);
  else {
    await page.mouse.move(a.x, a.y);
    await page.mouse.down();
  }
  for (let k = 1; k <= steps; ++k) {
    if (finger) await page.touchscreen.touchMove(...at(k));
    else await page.mouse.move(...at(k));
    if (k === steps / 2) {
      halfway = await boardBox(page);
      prompt = await status(page);
    }
  }
  if (finger) await page.touchscreen.touchEnd();
  else await page.mouse.up();
  return { halfway, prompt };
}

describe('a wire drawn in a small window', () => {
  const windows = [
    // [width, height, scale, what it stands for]
    [1024, 768, 1, '1024 × 768'],
    [800, 600, 1, '800 × 600'],
    [512, 384, 2, '1024 × 768 at a zoom of 200 %'],
    [375, 667, 2, 'a phone'],
  ];
  for (const [width, height, scale, what] of windows) {
    for (const finger of [false, true]) {
      test(`${what}, by ${finger ? 'finger' : 'mouse'}`, async () => {
        const page = await pageOf(width, height, scale, finger);
        // The page is never wider than its window.
        assert.equal(await page.evaluate(() => document.documentElement.scrollWidth), width);
        await page.click('#tool-wire');
        const before = await boardBox(page);
        const { halfway, prompt } = await drag(page, [0, 1], [6, 1], finger);
        // The long prompt was there during the drag, and moved nothing.
        assert.match(prompt, /^Relachez le bouton de la souris/);
        assert.deepEqual(halfway, before);
        assert.equal(await wireCount(page), 1, 'the wire is drawn');
        assert.equal(await page.evaluate(() => document.documentElement.scrollWidth), width);
        const right = await page.$eval('#status', s => s.getBoundingClientRect().right);
        assert.ok(right <= width, `the status line ends at ${right}, inside the window`);
        assert.deepEqual(page.pageErrors, []);
        await page.close();
      });
    }
  }
});

describe('the status line', () => {
  test('does not offer a help the page does not have', async () => {
    const page = await openPage(browser, `${url}?open=circuits/half_adder.gvl`);
    const seen = [await status(page)];
    await page.click('#toolbox button[data-gate="5"]');
    seen.push(await status(page));
    await page.click('#tool-wire');
    const a = await hole(page, 0, 1);
    await page.mouse.move(a.x, a.y);
    await page.mouse.down();
    seen.push(await status(page));
    await page.mouse.up();
    await page.click('#tool-erase');
    seen.push(await status(page));
    await page.click('#cmd-run');
    seen.push(await status(page));
    assert.deepEqual(seen, [
      '',
      'Cliquez sur un emplacement valide pour ajouter une porte OU EXCLUSIF',
      'Relachez le bouton de la souris sur un emplacement valide pour indiquer la fin de la connexion à ajouter',
      'Cliquez sur l\'élément à effacer',
      '',
    ]);
    await page.close();
  });
});
