// The page's boxes (messages, questions, input boxes) end the same way
// however they are closed, by a button, Escape or the browser's own cancel:
// the page then takes the board, the keys and the buttons again. And the
// "Nouveau" box's one-character field.

import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { clickHole, dataDir, messageShown, openPage, startBrowser, startServer, takeMessage } from './harness.mjs';

let server, url, browser;
before(async () => {
  ({ server, url } = await startServer());
  browser = await startBrowser();
});
after(async () => {
  await browser?.close();
  server?.close();
});

const gates = page => page.$$eval('#board image[data-kind="0"]', i => i.length);
const switches = page => page.$$eval('#board .switch', s => s.length);

async function boxOpened(page) {
  await page.waitForSelector('dialog#message[open]', { timeout: 10000 });
  return page.$eval('dialog#message', d => ({
    kind: d.className, title: d.querySelector('#message-title').textContent,
    text: d.querySelector('#message-text').textContent,
  }));
}

async function boxClosed(page) {
  await page.waitForFunction(() => !document.querySelector('dialog#message[open]'), { timeout: 5000 });
}

// A gate placed with the mouse: the proof that the board takes presses again.
async function placeGate(page, c, r) {
  const before = await gates(page);
  await page.click('#toolbox button[data-gate="1"]');
  await clickHole(page, c, r);
  assert.equal(await gates(page), before + 1, `a gate placed at (${c}, ${r})`);
}

describe('a box closed by Escape or by the browser', () => {
  test('leaves the page working, for every kind of box', async () => {
    const page = await openPage(browser, url);
    const escape = async () => { await page.keyboard.press('Escape'); };
    // The browser's own way of closing a modal box (its back gesture, its close key).
    const browserCancel = async () => { await page.$eval('dialog#message', d => d.requestClose()); };
    // Nouveau on a changed board asks first whether to save it; "Non" drops the changes.
    const newCircuitAsked = async () => {
      await page.click('#cmd-new');
      await page.waitForSelector('#message-button-1');
      await page.click('#message-button-1');
      await page.waitForSelector('#message-input');
    };
    const cases = [
      // [what opens the box, the kind of box, how it is closed, a gate's hole after it]
      ['Table de vérité on an empty board', () => page.click('#cmd-table'), 'error', escape, [10, 1]],
      ['Titre', () => page.click('#cmd-title'), 'question', escape, [10, 6]],
      ['a click on an input\'s name', () => page.click('#board .input-name'), 'question', escape, [10, 11]],
      ['Nouveau on a changed board: save it?', () => page.click('#cmd-new'), 'warning', escape, [10, 16]],
      ['Nouveau: how many inputs', newCircuitAsked, 'question', escape, [10, 21]],
      ['F3 with no output', () => page.keyboard.press('F3'), 'error', browserCancel, [20, 1]],
      ['Nouveau on a changed board, closed by the browser', () => page.click('#cmd-new'), 'warning', browserCancel,
        [20, 6]],
      ['Titre, closed by the browser', () => page.click('#cmd-title'), 'question', browserCancel, [20, 11]],
    ];
    for (const [what, open, kind, close, [c, r]] of cases) {
      await open();
      const box = await boxOpened(page);
      assert.equal(box.kind, kind, what);
      await close();
      await boxClosed(page);
      // Nothing was made of a box given up: the board is the one before it.
      assert.equal(await switches(page), 1, what);
      await placeGate(page, c, r);
    }
    assert.match(await page.$eval('#circuit-name', e => e.textContent), /^Circuit1 \*$/);

    // The keys work again: F3 shows its box; on a circuit that can be tested,
    // F5 starts the test and a click flips a switch.
    await page.keyboard.press('F3');
    assert.equal((await boxOpened(page)).kind, 'error');
    await takeMessage(page);
    await page.evaluate(bytes => window.gravelune.openBytes(new Uint8Array(bytes), 'half_adder.gvl'),
      [...readFileSync(join(dataDir, 'half_adder.gvl'))]);
    await page.keyboard.press('F5');
    await page.waitForSelector('body.testing');
    const sw = await (await page.$('#board .switch[data-input="1"]')).boundingBox();
    await page.mouse.click(sw.x + sw.width / 2, sw.y + sw.height / 2);
    assert.equal(await page.$eval('#board .switch[data-input="1"]', s => s.dataset.level), '1');
    assert.deepEqual(page.pageErrors, []);
    await page.close();
  });

  test('Escape on a box of several answers gives the last (Annuler)', async () => {
    const page = await openPage(browser, url);
    await placeGate(page, 10, 1);
    await page.click('#cmd-new');
    assert.equal((await boxOpened(page)).text, 'Circuit1\n\nEnregistrer les modifications ?');
    await page.keyboard.press('Escape');
    await boxClosed(page);
    // Neither saved nor replaced: the board and its change are still there.
    assert.equal(await gates(page), 1);
    assert.equal(await page.$eval('#circuit-name', e => e.textContent), 'Circuit1 *');
    await page.close();
  });
});

describe('the "Nouveau" box', () => {
  // The field as a learner meets it: a click in it, then a key.
  async function answer(page, typed) {
    await page.waitForSelector('#message-input');
    await page.click('#message-input');
    await page.keyboard.type(typed);
    await page.click('#message-ok');
  }

  // The box answered, the new circuit comes once the box has closed.
  const switchesShown = (page, n) =>
    page.waitForFunction(n => document.querySelectorAll('#board .switch').length === n, { timeout: 5000 }, n);

  test('takes the digit typed after a click, and refuses a wrong one with its reason', async () => {
    const page = await openPage(browser, url);
    await page.click('#cmd-new');
    await answer(page, '3');
    await switchesShown(page, 3);
    assert.equal(await page.$eval('#circuit-name', e => e.textContent), 'Circuit2');

    await page.click('#cmd-new');
    await answer(page, '0');
    assert.deepEqual(await takeMessage(page), {
      title: 'GRAVELUNE - Erreur', text: '« 0 » ne convient pas : vous pouvez choisir entre 1 et 9 entrées.',
    });
    // The question comes again, and nothing was made meanwhile.
    assert.equal(await switches(page), 3);
    await page.waitForSelector('#message-input');
    assert.equal(await page.$eval('#message-input', i => i.value), '1');
    await answer(page, '9');
    await switchesShown(page, 9);
    assert.equal(await messageShown(page), false);
    await page.close();
  });
});
