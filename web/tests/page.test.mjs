// The web page in headless Chromium: a learner's main path done with the
// mouse at the drawn holes, every golden circuit's table and equations
// against the command-line tool, and the refusals of bad files and links.

import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { copyFileSync, existsSync, mkdtempSync, readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import {
  cliTable, clickHole, dataDir, dragWire, hole, messageShown, openPage, refusedByPolicy, runCli, saveByDownload, shownEquations,
  shownTable, site, startBrowser, startServer, takeMessage, waitForFile,
} from './harness.mjs';

let server, url, browser, teacher;
before(async () => {
  // A teacher's folder beside the page, with a name a link must escape.
  teacher = mkdtempSync(join(tmpdir(), 'gravelune-teacher-'));
  copyFileSync(join(dataDir, 'half_adder.gvl'), join(teacher, 'TP 100%.gvl'));
  ({ server, url } = await startServer({ '/tp/': teacher }));
  browser = await startBrowser();
});
after(async () => {
  await browser?.close();
  server?.close();
});

async function ledPictures(page) {
  return page.$$eval('#board image[data-kind="1"]', images =>
    Object.fromEntries(images.map(i => [i.dataset.index, Number(i.dataset.picture)])));
}

const counts = page => page.evaluate(() => ({
  parts: document.querySelectorAll('#board image.part').length,
}));

describe('a learner builds a half adder with the mouse', () => {
  test('places, wires, tests, reads the table, saves', async () => {
    const page = await openPage(browser, url);
    // Nouveau: two inputs.
    await page.click('#cmd-new');
    await page.waitForSelector('#message-input');
    await page.$eval('#message-input', i => { i.value = ''; });
    await page.type('#message-input', '2');
    await page.click('#message-ok');
    // The box ends on its close event, and the new circuit is drawn after it.
    await page.waitForFunction(() => document.querySelectorAll('#board .switch').length === 2, { timeout: 5000 });
    assert.equal(await page.$$eval('#board .switch', s => s.length), 2);
    // A picker opened, then a click on the board with no tool in hand closes it.
    await page.click('#tool-chips');
    assert.equal(await page.$eval('#picker-chips', p => p.hidden), false);
    await clickHole(page, 30, 20);
    assert.equal(await page.$eval('#picker-chips', p => p.hidden), true);

    const gate = async (type, c, r) => {
      await page.click(`#toolbox button[data-gate="${type}"]`);
      // The pointer says where the gate may go: not on the switches' column, yes on a free hole.
      const bad = await hole(page, 49, r);
      await page.mouse.move(bad.x, bad.y);
      assert.equal(await page.$eval('#board-frame', f => f.dataset.pointer), 'invalid');
      const good = await hole(page, c, r);
      await page.mouse.move(good.x, good.y);
      assert.equal(await page.$eval('#board-frame', f => f.dataset.pointer), 'valid');
      await clickHole(page, c, r);
    };
    const wires = async (...holes) => {
      await page.click('#tool-wire');
      for (let k = 0; k + 1 < holes.length; ++k) await dragWire(page, holes[k], holes[k + 1]);
    };
    const output = async (c, r) => {
      await page.click('#toolbox button[data-tool="2"]');
      await clickHole(page, c, r);
      await page.click('#tool-links');
      await page.click('#picker-links button[data-tool="10"]');
      await clickHole(page, c + 4, r);
      await wires([c + 2, r], [c + 4, r]);
    };

    await gate(5, 10, 1);
    await gate(1, 10, 6);
    await wires([0, 1], [6, 1], [10, 1]);
    await wires([0, 4], [4, 4], [4, 3], [10, 3]);
    await wires([6, 1], [6, 6], [10, 6]);
    await wires([4, 4], [4, 8], [10, 8]);
    await wires([13, 2], [16, 2]);
    await output(16, 2);
    await wires([13, 7], [16, 7]);
    await output(16, 7);
    assert.equal(await messageShown(page), false);
    assert.match(await page.$eval('#circuit-name', e => e.textContent), /\*$/);
    assert.deepEqual(await page.$$eval('#board .label', l => l.map(e => e.textContent)), ['S0', 'S1']);

    // Undo takes the last wire away; it is drawn again.
    const before = await counts(page);
    await page.click('#cmd-undo');
    assert.equal((await counts(page)).parts, before.parts - 1);
    // Redo draws it again, and walks back once more; the buttons say what they will do.
    assert.equal(await page.$eval('#cmd-redo', b => b.disabled), false);
    assert.match(await page.$eval('#cmd-redo', b => b.title), /^Rétablir : /);
    await page.click('#cmd-redo');
    assert.equal((await counts(page)).parts, before.parts);
    assert.equal(await page.$eval('#cmd-redo', b => b.disabled), true);
    await page.click('#cmd-undo');
    assert.equal((await counts(page)).parts, before.parts - 1);
    await wires([18, 7], [20, 7]);
    assert.equal(await page.$eval('#cmd-redo', b => b.disabled), true, 'a new wire clears what could be redone');
    assert.equal((await counts(page)).parts, before.parts);

    // Erase mode: a click on the AND gate erases it; undo puts it back on its wires.
    await page.click('#tool-erase');
    assert.equal(await page.$eval('#board-frame', f => f.dataset.pointer), 'eraser');
    const andGate = await (await page.$('#board image[data-kind="0"][data-index="2"]')).boundingBox();
    await page.mouse.click(andGate.x + andGate.width / 2, andGate.y + andGate.height / 2);
    assert.equal(await page.$$eval('#board image[data-kind="0"]', i => i.length), 1);
    await page.click('#cmd-undo');
    assert.equal(await page.$$eval('#board image[data-kind="0"]', i => i.length), 2);

    // The test: the LEDs follow the switches.
    await page.click('#cmd-run');
    assert.equal(await messageShown(page), false);
    assert.equal(await page.$eval('body', b => b.classList.contains('testing')), true);
    // During the test the core offers no editing, and "Arrêter" but not "Lancer".
    assert.deepEqual(await page.$$eval(['#cmd-undo', '#cmd-redo', '#tool-erase', '#cmd-run', '#cmd-stop'].join(','),
      bs => bs.map(b => `${b.id}:${b.disabled}`)),
    ['cmd-undo:true', 'cmd-redo:true', 'cmd-run:true', 'cmd-stop:false', 'tool-erase:true']);
    const expected = [[0, 0, { 1: 9, 2: 9 }], [1, 0, { 1: 10, 2: 9 }], [1, 1, { 1: 9, 2: 10 }], [0, 1, { 1: 10, 2: 9 }]];
    let levels = [0, 0];
    for (const [e0, e1, leds] of expected) {
      for (const [k, want] of [[0, e0], [1, e1]])
        if (levels[k] !== want) {
          const sw = await page.$(`#board .switch[data-input="${k + 1}"]`);
          const box = await sw.boundingBox();
          await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
          levels[k] = want;
        }
      assert.deepEqual(await ledPictures(page), Object.fromEntries(Object.entries(leds).map(([k, v]) => [k, v])),
        `E0=${e0} E1=${e1}`);
    }
    // The probe on the XOR gate's output reads high (E0 = 0, E1 = 1).
    await page.click('#cmd-probe');
    const out = await hole(page, 13, 2);
    await page.mouse.move(out.x, out.y, { steps: 2 });
    assert.equal(await page.$eval('#probe', p => p.dataset.level), '1');
    await page.click('#cmd-stop');
    assert.deepEqual(await ledPictures(page), { 1: 9, 2: 9 });

    // The table in the page against the native tool's for the file saved from the page.
    const downloads = mkdtempSync(join(tmpdir(), 'gravelune-save-'));
    const cdp = await page.createCDPSession();
    await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
    await page.click('#cmd-save');
    const saved = join(downloads, 'Circuit2.gvl');
    for (let k = 0; k < 100 && !existsSync(saved); ++k) await new Promise(r => setTimeout(r, 100));
    assert.ok(existsSync(saved), 'the circuit was downloaded');
    assert.doesNotMatch(await page.$eval('#circuit-name', e => e.textContent), /\*$/);

    await page.click('#cmd-table');
    await page.waitForSelector('#table-view:not([hidden])');
    assert.deepEqual(await shownTable(page), cliTable(runCli('table', saved)));
    assert.deepEqual(await shownEquations(page), runCli('equations', saved).trimEnd().split('\n'));
    await page.click('#minimal-sums');
    assert.deepEqual(await page.$$eval('#equations .equation.light', r => r.map(e => e.dataset.text)),
      runCli('equations', '--minimal', saved).trimEnd().split('\n'));
    assert.deepEqual(page.pageErrors, []);
    assert.deepEqual(await refusedByPolicy(page), []);
    await page.close();
  });
});

describe('names on the board', () => {
  test('an output renamed by a click on its name, undone, redone and saved', async () => {
    const file = join(dataDir, 'half_adder.gvl');
    const page = await openPage(browser, `${url}?open=circuits/half_adder.gvl`);
    const outputs = () => page.$$eval('#board .label[data-kind="1"]', l => l.map(e => e.textContent));
    assert.deepEqual(await outputs(), ['S0', 'S1']);
    const name = await page.$('#board .label[data-kind="1"][data-index="1"]');
    const box = await name.boundingBox();
    await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
    await page.waitForSelector('#message-input');
    assert.equal(await page.$eval('#message-text', t => t.textContent), 'Nom de la sortie 1 (3 caractères au plus) :');
    assert.equal(await page.$eval('#message-input', i => i.value), 'S0');
    await page.$eval('#message-input', i => { i.value = ''; });
    await page.type('#message-input', 'Som');
    await page.click('#message-ok');
    await page.waitForFunction(() => document.querySelector('#board .label[data-kind="1"]').textContent === 'Som');
    assert.deepEqual(await outputs(), ['Som', 'S1']);
    assert.match(await page.$eval('#circuit-name', e => e.textContent), /\*$/);
    // One step of the history: back and forth.
    await page.click('#cmd-undo');
    assert.deepEqual(await outputs(), ['S0', 'S1']);
    await page.click('#cmd-redo');
    assert.deepEqual(await outputs(), ['Som', 'S1']);
    // The file saved and the page's table carry the new name.
    const saved = await saveByDownload(page, 'half_adder.gvl');
    const expected = cliTable(runCli('table', file));
    expected.headers = expected.headers.map(h => (h === 'S0' ? 'Som' : h));
    assert.deepEqual(cliTable(runCli('table', saved)), expected);
    await page.click('#cmd-table');
    assert.deepEqual(await shownTable(page), expected);
    // A tool in hand: a click on the name acts on the board, no box opens.
    await page.click('#table-close');
    await page.click('#toolbox button[data-gate="1"]');
    const again = await (await page.$('#board .label[data-kind="1"][data-index="1"]')).boundingBox();
    await page.mouse.click(again.x + again.width / 2, again.y + again.height / 2);
    assert.equal(await messageShown(page), false);
    assert.deepEqual(page.pageErrors, []);
    await page.close();
  });
});

describe('the table as CSV', () => {
  test('with a semicolon first, as French spreadsheets read it, or a comma', async () => {
    const file = join(dataDir, 'half_adder.gvl');
    const page = await openPage(browser, `${url}?open=circuits/half_adder.gvl&view=table`);
    await shownTable(page);
    assert.deepEqual(await page.$$eval('#table-csv-separator option', o => o.map(e => [e.value, e.textContent])),
      [[';', 'séparateur point-virgule'], [',', 'séparateur virgule']]);
    const cdp = await page.createCDPSession();
    for (const [choice, args] of [[null, ['--separator', ';']], [',', []]]) {
      const folder = mkdtempSync(join(tmpdir(), 'gravelune-csv-'));
      await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: folder });
      if (choice) await page.select('#table-csv-separator', choice);
      await page.click('#table-csv');
      const csv = readFileSync(await waitForFile(join(folder, 'half_adder.csv')), 'utf8');
      assert.equal(csv, runCli('table', '--csv', ...args, file), `separator ${choice ?? 'first offered'}`);
    }
    await page.close();
  });
});

describe('the page\'s content security policy', () => {
  test('scripts and WebAssembly from the site alone, nothing inline; the page works within it', async () => {
    const html = readFileSync(join(site, 'index.html'), 'utf8');
    const policy = /<meta http-equiv="Content-Security-Policy" content="([^"]+)">/.exec(html)?.[1] ?? '';
    const directives = Object.fromEntries(policy.split(';').map(d => d.trim().split(/\s+/)).map(([k, ...v]) => [k, v]));
    assert.deepEqual(directives['script-src'], ['\'self\'', '\'wasm-unsafe-eval\'']);
    assert.deepEqual(directives['default-src'], ['\'self\'']);
    assert.deepEqual(directives['object-src'], ['\'none\'']);
    assert.deepEqual(directives['base-uri'], ['\'self\'']);
    assert.doesNotMatch(policy, /unsafe-inline|'unsafe-eval'/);
    assert.doesNotMatch(html, /<script(?![^>]*\ssrc=)[^>]*>/, 'no script written in the page');
    assert.doesNotMatch(html, /\son[a-z]+="/, 'no handler written in the page');

    // A circuit fetched by its link, its table laid out with its style, the pictures drawn.
    const page = await openPage(browser, `${url}?open=circuits/half_adder.gvl&view=table`);
    await shownTable(page);
    const looks = await page.evaluate(() => {
      const cell = document.querySelector('#truth-table tbody td:last-child');
      const icon = document.querySelector('.brand img');
      return {
        outputBold: getComputedStyle(cell).fontWeight,
        toolbar: getComputedStyle(document.getElementById('toolbar')).display,
        icon: icon.complete && icon.naturalWidth > 0,
        pictures: document.querySelectorAll('#toolbox svg.picture').length > 0,
      };
    });
    assert.deepEqual(looks, { outputBold: '700', toolbar: 'flex', icon: true, pictures: true });
    assert.deepEqual(await refusedByPolicy(page), []);
    assert.deepEqual(page.pageErrors, []);
    // A script slipped into the page does not run.
    const ran = await page.evaluate(() => {
      const script = document.createElement('script');
      script.textContent = 'window.slippedIn = true;';
      document.body.append(script);
      return window.slippedIn === true;
    });
    assert.equal(ran, false);
    assert.match((await refusedByPolicy(page)).join('\n'), /^script-src-elem inline$/m);
    await page.close();
  });
});

describe('golden circuits opened from a link', () => {
  const circuits = readdirSync(dataDir).filter(f => f.endsWith('.gvl') && !f.startsWith('damaged_'));
  for (const name of circuits) {
    test(name, async () => {
      const file = join(dataDir, name);
      let table = null;
      let checks = '';
      try {
        table = runCli('table', file);
      } catch (e) {
        assert.equal(e.status, 2, `${name}: the tool refuses it only for its checks`);
        try {
          runCli('check', file);
        } catch (c) {
          checks = String(c.stdout).trim();
        }
      }
      const page = await openPage(browser, `${url}?open=circuits/${name}&view=table`);
      if (table === null) {
        // One message box per failing check, as the tool prints them (a blank line between two).
        const texts = [(await takeMessage(page)).text];
        while (await messageShown(page)) texts.push((await takeMessage(page)).text);
        assert.equal(texts.join('\n\n').trim(), checks);
        assert.equal(await page.$eval('#table-view', v => v.hidden), true);
      } else {
        assert.deepEqual(await shownTable(page), cliTable(table));
        assert.deepEqual(await shownEquations(page), runCli('equations', file).trimEnd().split('\n'));
      }
      assert.deepEqual(page.pageErrors, []);
      await page.close();
    });
  }

  test('a display\'s table chosen in the page', async () => {
    const file = join(dataDir, 'decoder_display.gvl');
    const page = await openPage(browser, `${url}?open=circuits/decoder_display.gvl&view=table`);
    // One display and no other output: the menu offers nothing, display 1 is shown.
    assert.deepEqual(await page.$$eval('#table-choice option', o => o.map(e => e.value)), []);
    await page.evaluate(() => window.gravelune.openTable(1));
    assert.deepEqual(await shownTable(page), cliTable(runCli('table', '--display', '1', file)));
    assert.deepEqual(await shownEquations(page), runCli('equations', '--display', '1', file).trimEnd().split('\n'));
    await page.close();
  });
});

describe('the 9-input table', () => {
  test('is a real table whose every row is printed on A4, even before the page has added them all', async () => {
    const file = join(dataDir, 'nine_inputs.gvl');
    const page = await openPage(browser, `${url}?open=circuits/half_adder.gvl`);
    await page.evaluate(bytes => window.gravelune.openBytes(new Uint8Array(bytes), 'nine_inputs.gvl'),
      [...readFileSync(file)]);
    // The first screen of rows comes at once, the rest while the page is idle.
    const first = await page.evaluate(() => {
      window.gravelune.openTable();
      const table = document.getElementById('truth-table');
      return { rows: table.querySelectorAll('tbody tr').length, busy: table.getAttribute('aria-busy') };
    });
    assert.ok(first.rows > 0 && first.rows < 512, `${first.rows} rows at first`);
    assert.equal(first.busy, 'true');
    const pdf = join(mkdtempSync(join(tmpdir(), 'gravelune-print-')), 'table.pdf');
    await page.pdf({ path: pdf, format: 'A4' });
    // Every row of the native tool's table is printed, in its order.
    const printed = execFileSync('pdftotext', ['-layout', pdf, '-'], { encoding: 'utf8' }).split('\n')
      .map(l => l.trim().split(/\s+/)).filter(cells => cells.length === 12 && cells.every(c => c === '0' || c === '1'));
    assert.deepEqual(printed, cliTable(runCli('table', file)).rows);
    // The table on the screen is complete too: every cell, and no longer busy.
    assert.deepEqual(await shownTable(page), cliTable(runCli('table', file)));
    assert.equal(await page.$eval('#truth-table', t => t.hasAttribute('aria-busy')), false);
    assert.deepEqual(page.pageErrors, []);
    await page.close();
  });
});

describe('files and links that are refused', () => {
  const cliError = file => {
    try {
      execFileSync(process.env.GRAVELUNE_CLI ?? join(dataDir, '../../build/bin/gravelune-cli'), ['table', file], { stdio: 'pipe' });
    } catch (e) {
      return String(e.stderr).trim().split(' : ').slice(2).join(' : ');
    }
    return '';
  };

  test('a damaged file from a link', async () => {
    const file = join(dataDir, 'damaged_truncated.gvl');
    const page = await openPage(browser, `${url}?open=circuits/damaged_truncated.gvl&view=table`);
    const box = await takeMessage(page);
    assert.equal(box.title, 'GRAVELUNE - Erreur');
    assert.equal(box.text, `damaged_truncated.gvl\n\n${cliError(file)}`);
    assert.equal(await page.$eval('#table-view', v => v.hidden), true);
    await page.close();
  });

  test('a file that is not a circuit, from the file picker', async () => {
    const page = await openPage(browser, `${url}?open=circuits/half_adder.gvl`);
    const notes = join(mkdtempSync(join(tmpdir(), 'gravelune-')), 'notes.gvl');
    writeFileSync(notes, 'Ceci est une liste de courses, pas un circuit.\n');
    const input = await page.$('#file-input');
    await input.uploadFile(notes);
    const box = await takeMessage(page);
    assert.equal(box.text, `notes.gvl\n\n${cliError(notes)}`);
    // The circuit on the page stays, and still works.
    assert.equal(await page.$eval('#circuit-name', e => e.textContent), 'half_adder.gvl');
    await page.click('#cmd-run');
    assert.equal(await messageShown(page), false);
    assert.equal(await page.$$eval('#board image[data-kind="1"]', i => i.length), 2);
    await page.close();
  });

  test('a name with "%" and a space, escaped once in the link', async () => {
    const page = await openPage(browser, `${url}?open=tp/TP%20100%25.gvl&view=table`);
    assert.equal(await messageShown(page), false);
    assert.equal(await page.$eval('#circuit-name', e => e.textContent), 'TP 100%.gvl');
    assert.deepEqual(await shownTable(page), cliTable(runCli('table', join(teacher, 'TP 100%.gvl'))));
    assert.deepEqual(page.pageErrors, []);
    await page.close();
  });

  test('links whose escapes cannot be read', async () => {
    // [the link's value as written, as the page shows it]
    for (const [written, shown] of [['%', '%'], ['tp/TP%20100%.gvl', 'tp/TP 100%.gvl'], ['%E9t%E9.gvl', '\ufffdt\ufffd.gvl']]) {
      const page = await openPage(browser, `${url}?open=${written}`);
      assert.deepEqual(await takeMessage(page), {
        title: 'GRAVELUNE - Erreur', text: `${shown}\n\nCette adresse de circuit n'est pas valable.`,
      }, written);
      // The page started and works: a part placed.
      await page.click('#toolbox button[data-gate="1"]');
      await clickHole(page, 10, 1);
      assert.equal(await page.$$eval('#board image[data-kind="0"]', i => i.length), 1, written);
      assert.deepEqual(page.pageErrors, [], written);
      await page.close();
    }
  });

  test('a link to a circuit that is not there', async () => {
    const page = await openPage(browser, `${url}?open=circuits/absent.gvl&view=table`);
    const box = await takeMessage(page);
    assert.equal(box.text, 'absent.gvl\n\nCe circuit n\'a pas pu être chargé (le serveur a répondu 404).');
    const far = await openPage(browser, `${url}?open=${encodeURIComponent('http://192.0.2.1/td3.gvl')}`);
    assert.match((await takeMessage(far)).text, /seuls les circuits placés sur le même site/);
    // The page keeps working: a file opened next is shown.
    await page.evaluate(bytes => window.gravelune.openBytes(new Uint8Array(bytes), 'full_adder.gvl'),
      [...readFileSync(join(dataDir, 'full_adder.gvl'))]);
    assert.equal(await page.$eval('#circuit-name', e => e.textContent), 'full_adder.gvl');
    assert.equal(await page.evaluate(() => window.gravelune.openTable()), true);
    assert.deepEqual(await shownTable(page), cliTable(runCli('table', join(dataDir, 'full_adder.gvl'))));
    await page.close();
    await far.close();
  });
});
