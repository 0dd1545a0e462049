// An exercise done in the web page, as a learner does it from a teacher's
// link: the statement, the tools the exercise refuses, the locked parts,
// "Vérifier" on a wrong and on a right board built with the mouse, and the
// work saved with its exercise record (read back by gravelune-cli).

import assert from 'node:assert/strict';
import { existsSync, mkdtempSync, readFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import {
  clickHole, dataDir, dragWire, hole, messageShown, openPage, refusedByPolicy, runCli, startBrowser, startServer, takeMessage,
} from './harness.mjs';

const kStatement = 'Construisez un demi-additionneur avec une porte OU EXCLUSIF et une porte ET.\n' +
  'S0 : la somme de E0 et E1.\nS1 : la retenue.';
const kNotAllowed = 'Cet outil n\'est pas permis dans cet exercice.';
const kLocked = 'Cet élément fait partie de l\'exercice : il reste sur la planche et ne peut pas être effacé.';

let server, url, browser, folder;
before(async () => {
  // The teacher's exercise, made from the half adder by the command-line tool.
  folder = mkdtempSync(join(tmpdir(), 'gravelune-exercise-'));
  runCli('exercise', join(dataDir, 'half_adder.gvl'), join(folder, 'td3.gvl'), '--statement', kStatement,
    '--keep', 'del,masse', '--allow', 'et,ou-exclusif,connexion');
  // Another exercise of the same board, to tell the two apart when grading.
  runCli('exercise', join(dataDir, 'half_adder.gvl'), join(folder, 'td4.gvl'), '--statement', 'Un autre énoncé.');
  ({ server, url } = await startServer({ '/exercices/': folder }));
  browser = await startBrowser();
});
after(async () => {
  await browser?.close();
  server?.close();
});

async function clickImage(page, kind, index) {
  const box = await (await page.$(`#board image[data-kind="${kind}"][data-index="${index}"]`)).boundingBox();
  await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
}

const status = page => page.$eval('#status', s => s.textContent);
const images = (page, kind) => page.$$eval(`#board image[data-kind="${kind}"]`, i => i.length);

// "Vérifier" pressed: the box it shows (title, text, kind), closed.
async function verify(page) {
  await page.click('#cmd-verify');
  await page.waitForSelector('dialog#message[open]');
  const kind = await page.$eval('dialog#message', d => d.className);
  return { ...(await takeMessage(page)), kind };
}

describe('a learner does an exercise opened from a link', () => {
  test('statement, refused tools, locked parts, Vérifier, saving', async () => {
    const page = await openPage(browser, `${url}?open=exercices/td3.gvl`);
    assert.equal(await messageShown(page), false);
    assert.equal(await page.$eval('#circuit-name', e => e.textContent), 'td3.gvl');

    // The statement is in its pane, a region named "Énoncé" with its text as written.
    assert.equal(await page.$eval('#statement-pane', p => p.hidden), false);
    assert.equal(await page.$eval('#statement-text', t => t.textContent), kStatement);
    assert.equal(await page.$eval('#statement-pane', p => document.getElementById(p.getAttribute('aria-labelledby'))
      .textContent), 'Énoncé');
    assert.equal(await page.$eval('#statement-text', t => t.innerText), kStatement, 'its lines stay lines');
    // Hidden, then shown again by "Énoncé".
    await page.click('#statement-hide');
    assert.equal(await page.$eval('#statement-pane', p => p.hidden), true);
    assert.equal(await page.$eval('#cmd-statement', b => b.getAttribute('aria-pressed')), 'false');
    await page.click('#cmd-statement');
    assert.equal(await page.$eval('#statement-pane', p => p.hidden), false);
    assert.equal(await page.$eval('#cmd-statement', b => b.getAttribute('aria-pressed')), 'true');

    // The tools: those allowed are offered, the others greyed out with the reason.
    const offered = await page.$$eval('#toolbox button[data-tool], #tool-chips, #tool-links', bs =>
      Object.fromEntries(bs.map(b => [b.dataset.gate ? `porte ${b.dataset.gate}` : b.dataset.tool ?? b.id,
        b.getAttribute('aria-disabled') === 'true' ? b.dataset.refusal : ''])));
    assert.deepEqual(offered, {
      'porte 1': '', 'porte 2': kNotAllowed, 'porte 3': kNotAllowed, 'porte 4': kNotAllowed, 'porte 5': '',
      'porte 6': kNotAllowed, 'porte 7': kNotAllowed, 'porte 8': kNotAllowed, 'tool-chips': kNotAllowed,
      11: kNotAllowed, 13: kNotAllowed, 12: kNotAllowed, 14: kNotAllowed, 6: kNotAllowed, 50: kNotAllowed,
      7: kNotAllowed, 8: kNotAllowed, 2: kNotAllowed, 5: kNotAllowed, 3: '', 'tool-links': kNotAllowed,
      9: kNotAllowed, 10: kNotAllowed,
    });
    assert.equal(await page.$eval('#toolbox button[data-gate="1"]', b => b.title), 'Porte ET');
    // A refused button's tooltip keeps its name and gives the reason under it.
    assert.equal(await page.$eval('#toolbox button[data-gate="2"]', b => b.title), `Porte ET-NON\n${kNotAllowed}`);
    // A refused tool is not taken, by click or by keyboard; the status line says why.
    await page.click('#toolbox button[data-gate="3"]');
    assert.equal(await page.$eval('#toolbox button[data-gate="3"]', b => b.getAttribute('aria-pressed')), 'false');
    assert.equal(await status(page), kNotAllowed);
    await page.click('#toolbox button[data-gate="5"]');
    assert.equal(await page.$eval('#toolbox button[data-gate="5"]', b => b.getAttribute('aria-pressed')), 'true');
    await page.focus('#toolbox button[data-tool="2"]');
    await page.keyboard.press('Enter');
    assert.equal(await status(page), kNotAllowed);
    assert.equal(await page.$eval('#toolbox button[data-gate="5"]', b => b.getAttribute('aria-pressed')), 'true',
      'the tool in hand stays');
    await page.click('#tool-chips');
    assert.equal(await page.$eval('#picker-chips', p => p.hidden), true, 'a refused picker does not open');
    assert.equal(await messageShown(page), false);
    await page.keyboard.press('Escape');

    // The locked parts: the LEDs and grounds left by the teacher cannot be erased.
    assert.equal(await images(page, 1), 2);
    await page.click('#tool-erase');
    await clickImage(page, 1, 1);
    assert.deepEqual(await takeMessage(page), { title: 'Effacer', text: kLocked });
    assert.equal(await images(page, 1), 2);
    await page.keyboard.press('Escape');

    // "Vérifier" on the board as given: the checks speak, as before a test.
    const untouched = await verify(page);
    assert.equal(untouched.title, 'GRAVELUNE - Erreur');
    let checks = '';
    try {
      runCli('check', join(folder, 'td3.gvl'));
    } catch (e) {
      checks = String(e.stdout).trimEnd();
    }
    assert.match(checks, /Aucune sortie/);
    assert.equal(untouched.text, checks);
    assert.equal(await messageShown(page), false);

    // A wrong board: an AND gate where the sum's XOR should be.
    const gate = async (type, c, r) => {
      await page.click(`#toolbox button[data-gate="${type}"]`);
      await clickHole(page, c, r);
    };
    const wires = async (...holes) => {
      await page.click('#tool-wire');
      for (let k = 0; k + 1 < holes.length; ++k) await dragWire(page, holes[k], holes[k + 1]);
    };
    await gate(1, 10, 1);
    await gate(1, 10, 6);
    await wires([0, 1], [6, 1], [10, 1]);
    await wires([0, 4], [4, 4], [4, 3], [10, 3]);
    await wires([6, 1], [6, 6], [10, 6]);
    await wires([4, 4], [4, 8], [10, 8]);
    await wires([13, 2], [16, 2]);
    await wires([18, 2], [20, 2]);
    await wires([13, 7], [16, 7]);
    await wires([18, 7], [20, 7]);
    assert.equal(await messageShown(page), false);
    const wrong = await verify(page);
    assert.deepEqual(wrong, {
      title: 'Vérifier', kind: 'warning',
      text: 'Le circuit n\'est pas conforme : 3 lignes sur 4 sont fausses.\n\n' +
        'Lignes fausses (entrées E1 E0 ; sorties S1 S0) :\n' +
        '01 : attendu 01, obtenu 00\n10 : attendu 01, obtenu 00\n11 : attendu 10, obtenu 11',
    });
    // During a test, "Vérifier" waits for its end.
    await page.click('#cmd-run');
    assert.equal(await page.$eval('#cmd-verify', b => b.disabled), false);
    assert.deepEqual(await verify(page),
      { title: 'Vérifier', kind: 'warning', text: 'Terminez le test avant de vérifier le circuit.' });
    await page.click('#cmd-stop');

    // Put right: the learner's own gate can be erased, and the XOR takes its place.
    await page.click('#tool-erase');
    await clickImage(page, 0, 1);
    assert.equal(await messageShown(page), false);
    assert.equal(await images(page, 0), 1);
    await gate(5, 10, 1);
    assert.deepEqual(await verify(page), { title: 'Vérifier', kind: 'information', text: 'Le circuit est conforme.' });

    // Saved from the page: the file keeps its exercise.
    const downloads = mkdtempSync(join(tmpdir(), 'gravelune-save-'));
    const cdp = await page.createCDPSession();
    await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
    await page.click('#cmd-save');
    const saved = join(downloads, 'td3.gvl');
    for (let k = 0; k < 100 && !existsSync(saved); ++k) await new Promise(r => setTimeout(r, 100));
    assert.ok(existsSync(saved), 'the work was downloaded');
    assert.equal(runCli('check', saved), '');
    const graded = runCli('grade', join(folder, 'td3.gvl'), saved).split('\n');
    assert.match(graded[0], /\tconforme\t/);
    // Held against another exercise, the saved work says which one it comes from.
    let foreign = '';
    try {
      runCli('grade', join(folder, 'td4.gvl'), saved);
    } catch (e) {
      foreign = String(e.stdout);
    }
    assert.match(foreign, /fichier d'un autre exercice/);

    // Opened again in the page: the statement and the refused tools come back.
    await page.evaluate(bytes => window.gravelune.openBytes(new Uint8Array(bytes), 'td3.gvl'), [...readFileSync(saved)]);
    assert.equal(await page.$eval('#statement-text', t => t.textContent), kStatement);
    assert.equal(await page.$eval('#tool-chips', b => b.getAttribute('aria-disabled')), 'true');
    assert.deepEqual(page.pageErrors, []);
    assert.deepEqual(await refusedByPolicy(page), []);
    await page.close();
  });

  test('a plain circuit has no statement, no "Vérifier", every tool', async () => {
    const page = await openPage(browser, `${url}?open=exercices/td3.gvl`);
    await page.evaluate(bytes => window.gravelune.openBytes(new Uint8Array(bytes), 'half_adder.gvl'),
      [...readFileSync(join(dataDir, 'half_adder.gvl'))]);
    assert.equal(await page.$eval('#statement-pane', p => p.hidden), true);
    assert.equal(await page.$eval('#statement-text', t => t.textContent), '');
    assert.equal(await page.$eval('#exercise-commands', g => g.hidden), true);
    assert.deepEqual(await page.$$eval('#toolbox [aria-disabled="true"]', bs => bs.length), 0);
    assert.equal(await page.$eval('#tool-chips', b => b.title), 'Circuits intégrés');
    await page.click('#tool-chips');
    assert.equal(await page.$eval('#picker-chips', p => p.hidden), false);
    await page.close();
  });
});
