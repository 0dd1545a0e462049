// GRAVELUNE in the browser: the page around the core. It passes on what the
// learner does and draws what the core answers.

import { BoardDrawing, ProbeState, loadPictureSizes } from './board';
import { BoardState, Commands, Hover, ImageKind, Session, TableData, Tool, loadCore } from './core';
import { exerciseOpened, initExercise, updateExercise } from './exercise';
import { fillEquations, fillTable, measureTwips } from './table';
import { ask, beep, choose, el, isBoxOpen, message } from './ui';

const kErrorTitle = 'GRAVELUNE - Erreur';
const kProbeHint = 'Placez la sonde sur une connexion (L\'oscilloscope indique un niveau haut ou un niveau bas)';
const kSwitchHint = 'Cliquez pour ouvrir ou fermer l\'interrupteur';

const $ = <T extends HTMLElement = HTMLElement>(id: string) => document.getElementById(id) as T;

let session: Session;
let drawing: BoardDrawing;
let state: BoardState;
let namesShown = true;
let fitToWindow = true;
let circuitCounter = 1;
let dragging = false;
const probe: ProbeState = { shown: false, x: 4000, y: 5000, level: -1 };
let probeDrag: { dx: number; dy: number } | null = null;
let tableData: TableData | null = null;
let fileHandle: unknown = null;

// ---------------------------------------------------------------- drawing

function refresh(): void {
  state = JSON.parse(session.boardJson()) as BoardState;
  drawing.draw(state, namesShown, probe);
  document.body.classList.toggle('testing', state.testing);
  document.body.classList.toggle('naming', !state.testing && state.tool === Tool.None && !state.eraseMode);
  $('circuit-name').textContent = state.name + (state.modified ? ' *' : '');
  $('circuit-title').textContent = state.title;
  document.title = `${state.name} - GRAVELUNE`;
  // Which commands are offered is the core's to say.
  const offered: [string, string][] = [['cmd-undo', 'undo'], ['cmd-redo', 'redo'], ['tool-erase', 'erase'],
    ['cmd-run', 'run'], ['cmd-stop', 'end'], ['cmd-probe', 'probe']];
  for (const [id, command] of offered) ($(id) as HTMLButtonElement).disabled = !state.commands[command].enabled;
  $('cmd-undo').title = `${state.commands.undoText} (Ctrl+Z)`;
  $('cmd-redo').title = `${state.commands.redoText} (Ctrl+Y)`;
  $('cmd-probe').setAttribute('aria-pressed', String(probe.shown));
  for (const b of document.querySelectorAll<HTMLButtonElement>('#toolbox button[data-tool]')) {
    const tool = Number(b.dataset.tool);
    const gate = Number(b.dataset.gate ?? 0);
    const pressed = tool === state.tool && (tool !== Tool.Gate || gate === state.gateType) ||
      (tool === Tool.WireStart && state.tool === Tool.WireEnd);
    b.setAttribute('aria-pressed', String(pressed));
  }
  $('tool-erase').setAttribute('aria-pressed', String(state.eraseMode));
  setStatus(state.testing && probe.shown ? kProbeHint : state.prompt);
  if (state.tool === Tool.None && !state.eraseMode) setPointer('default');
  else if (state.eraseMode) setPointer('eraser');
  updateExercise(state);
  showCoreErrors();
}

function setStatus(text: string): void { $('status').textContent = text; }

function setPointer(pointer: string): void {
  const frame = $('board-frame');
  if (frame.dataset.pointer !== pointer) frame.dataset.pointer = pointer;
}

function showCoreErrors(): void {
  const errors = JSON.parse(session.takeErrorsJson()) as [string, string][];
  for (const [title, text] of errors) void message(text, title);
}

function applyZoom(): void {
  const frame = $('board-frame');
  if (fitToWindow) drawing.setZoom(drawing.fitZoom(frame.clientWidth - 4, frame.clientHeight - 4));
  $('zoom-level').textContent = `${Math.round(drawing.zoom * 100)} %`;
}

function zoomBy(factor: number): void {
  fitToWindow = false;
  drawing.setZoom(drawing.zoom * factor);
  applyZoom();
}

// ---------------------------------------------------------------- editing

function afterCommands(c: Commands): void {
  if (c.refusal) void message(c.refusal, 'Effacer', 'warning');
  if (c.limit) void message(c.limit, kErrorTitle);
}

function chooseTool(tool: number, gate = 0): void {
  if (state.testing) return;
  closePickers();
  drawing.hidePreview();
  const refusal = session.chooseTool(tool, gate);
  if (refusal) void message(refusal, kErrorTitle);
  refresh();
  setPointer('default');
}

function closePickers(): void {
  for (const p of document.querySelectorAll<HTMLElement>('.picker')) p.hidden = true;
}

function togglePicker(id: string): void {
  const picker = $(id);
  const open = picker.hidden;
  closePickers();
  picker.hidden = !open;
}

function onHover(h: Hover): void {
  if (state.testing) {
    if (probe.shown && !probeDrag) {
      const level = h.probe ?? -1;
      if (level !== probe.level) {
        probe.level = level;
        drawing.drawProbe(probe);
      }
    }
    setPointer(h.pointer === 'measure' && probe.shown ? 'measure' : 'default');
    return;
  }
  if (h.pointer !== 'unchanged') setPointer(h.pointer);
  if (h.preview && h.x1 !== undefined) drawing.showPreview(h.x1, h.y1!, h.x2!, h.y2!);
}

function partImage(target: EventTarget | null): SVGImageElement | null {
  const e = target as Element | null;
  return e && e instanceof SVGImageElement && e.classList.contains('part') ? e : null;
}

function onPointerMove(ev: PointerEvent): void {
  if (isBoxOpen()) return;
  const p = drawing.twipsAt(ev.clientX, ev.clientY);
  if (state.testing && probeDrag) {
    probe.x = p.x - probeDrag.dx;
    probe.y = p.y - probeDrag.dy;
    drawing.drawProbe(probe);
    return;
  }
  const image = partImage(ev.target);
  if (!state.testing && image && !session.boardTakesPointer(p.x, p.y)) {
    setPointer(state.eraseMode ? 'eraser' : state.tool !== Tool.None ? 'invalid' : 'default');
    return;
  }
  if (state.testing) {
    const sw = (ev.target as Element).closest?.('.switch');
    if (sw) {
      setStatus(kSwitchHint);
      setPointer('switch');
      return;
    }
    setStatus(probe.shown ? kProbeHint : state.prompt);
  }
  onHover(JSON.parse(session.hover(p.x, p.y)) as Hover);
}

function onPointerDown(ev: PointerEvent): void {
  if (isBoxOpen()) return;
  const p = drawing.twipsAt(ev.clientX, ev.clientY);
  if (ev.button === 2) {
    if (!state.testing) {
      session.dropTool();
      drawing.hidePreview();
      refresh();
    }
    return;
  }
  if (ev.button !== 0) return;
  closePickers();
  const target = ev.target as Element;
  if (state.testing) {
    if (target.id === 'probe') {
      probeDrag = { dx: p.x - probe.x, dy: p.y - probe.y };
      drawing.root.setPointerCapture(ev.pointerId);
      return;
    }
    const sw = target.closest?.('.switch') as SVGElement | null;
    if (sw) {
      const warning = session.flipSwitch(Number(sw.dataset.input));
      refresh();
      if (warning) void message(warning, 'GRAVELUNE', 'warning');
    }
    return;
  }
  const image = partImage(target);
  if (image && !session.boardTakesPointer(p.x, p.y)) {
    if (state.eraseMode) {
      const c = JSON.parse(session.clickImage(Number(image.dataset.kind), Number(image.dataset.index))) as Commands;
      refresh();
      afterCommands(c);
    }
    return;
  }
  if (target.classList?.contains('input-name') && state.tool === Tool.None && !state.eraseMode) {
    void renameInput(Number((target as SVGElement).dataset.input));
    return;
  }
  if (target.classList?.contains('label') && state.tool === Tool.None && !state.eraseMode &&
    Number((target as SVGElement).dataset.kind) === 1) {
    void renameOutput(Number((target as SVGElement).dataset.index));
    return;
  }
  const c = JSON.parse(session.press(p.x, p.y)) as Commands;
  if (c.action === 'beep') beep();
  if (c.action === 'wireStarted') {
    dragging = true;
    drawing.root.setPointerCapture(ev.pointerId);
  }
  if (c.action === 'cancel') drawing.hidePreview();
  if (c.action === 'cancel' || c.action === 'deselect') closePickers();
  refresh();
  if (c.action === 'placed') setPointer('default');
  afterCommands(c);
}

function onPointerUp(ev: PointerEvent): void {
  if (probeDrag) {
    probeDrag = null;
    return;
  }
  if (!dragging || ev.button !== 0) return;
  dragging = false;
  const p = drawing.twipsAt(ev.clientX, ev.clientY);
  const c = JSON.parse(session.release(p.x, p.y)) as Commands;
  drawing.hidePreview();
  if (c.action === 'beep') beep();
  refresh();
  afterCommands(c);
}

async function renameInput(input: number): Promise<void> {
  const name = await ask(`Nom de l'entrée ${input} (3 caractères au plus) :`, 'Renommer', state.inputs[input - 1].name, 3);
  if (name === null) return;
  const why = session.renameInput(input, name);
  if (why) void message(why, kErrorTitle);
  refresh();
}

async function renameOutput(output: number): Promise<void> {
  const name = await ask(`Nom de la sortie ${output} (3 caractères au plus) :`, 'Renommer', session.outputName(output), 3);
  if (name === null) return;
  const why = session.renameOutput(output, name);
  if (why) void message(why, kErrorTitle);
  refresh();
}

async function editTitle(): Promise<void> {
  const text = await ask('Titre du circuit :', 'Titre', state.title);
  if (text === null) return;
  const why = session.setTitle(text);
  if (why) void message(why, kErrorTitle);
  refresh();
}

// ---------------------------------------------------------------- test mode

function startTest(): void {
  if (state.testing) return;
  closeTable();
  closePickers();
  drawing.hidePreview();
  const result = JSON.parse(session.startTest()) as { errors: string[]; warning: string };
  for (const m of result.errors) void message(m, kErrorTitle);
  probe.level = -1;
  refresh();
  if (result.warning) void message(result.warning, 'GRAVELUNE', 'warning');
}

function endTest(): void {
  session.endTest();
  probe.shown = false;
  refresh();
}

function toggleProbe(): void {
  if (!state.testing) return;
  probe.shown = !probe.shown;
  probe.x = 4000;
  probe.y = 5000;
  probe.level = -1;
  refresh();
}

// ---------------------------------------------------------------- truth table

function openTable(display = -1): boolean {
  if (state.testing) endTest();
  const errors = JSON.parse(session.tableChecksJson()) as string[];
  for (const m of errors) void message(m, kErrorTitle);
  if (errors.length) return false;
  const started = performance.now();
  $('table-view').dataset.startedAt = String(started);
  const minimal = ($('minimal-sums') as HTMLInputElement).checked;
  tableData = JSON.parse(session.tableJson(display, minimal, measureTwips)) as TableData;
  $('table-view').dataset.coreMillis = String(Math.round(performance.now() - started));
  fillTable($('truth-table') as HTMLTableElement, tableData);
  fillEquations($('equations'), tableData);
  const choices = JSON.parse(session.tableChoicesJson()) as { display: number; text: string }[];
  const select = $('table-choice') as HTMLSelectElement;
  select.replaceChildren(...choices.map(c => el('option', { value: String(c.display) }, c.text)));
  select.value = String(tableData.display);
  select.hidden = choices.length === 0;
  $('table-caption').textContent = `Table de vérité - ${state.name}`;
  $('print-heading').textContent = state.title ? `${state.title} — ${state.name}` : state.name;
  $('table-view').hidden = false;
  document.body.classList.add('table-open');
  // Until the table is laid out on the screen, for the figures of the README.
  void $('truth-table').offsetHeight;
  $('table-view').dataset.millis = String(Math.round(performance.now() - started));
  refresh();
  for (const w of tableData.warnings) void message(w, 'GRAVELUNE', 'warning');
  return true;
}

function closeTable(): void {
  $('table-view').hidden = true;
  document.body.classList.remove('table-open');
  tableData = null;
}

// The separator chosen beside the button: ";" first, as French spreadsheet programs read it.
function downloadCsv(): void {
  if (!tableData) return;
  const separator = ($('table-csv-separator') as HTMLSelectElement).value;
  download(new Blob([session.tableCsvText(separator)], { type: 'text/csv;charset=utf-8' }), baseName() + '.csv');
}

// ---------------------------------------------------------------- files

function baseName(): string { return state.name.replace(/\.gvl$/i, ''); }

function download(blob: Blob, name: string): void {
  const a = el('a', { href: URL.createObjectURL(blob), download: name });
  document.body.append(a);
  a.click();
  setTimeout(() => { URL.revokeObjectURL(a.href); a.remove(); }, 1000);
}

// Before the circuit on the page is replaced: its changes saved, dropped, or
// the replacement given up (false).
async function changesSettled(): Promise<boolean> {
  if (!state.modified) return true;
  const answer = await choose(`${state.name}\n\nEnregistrer les modifications ?`, 'GRAVELUNE', ['Oui', 'Non', 'Annuler']);
  if (answer === 2) return false;
  if (answer === 0) await saveCircuit();
  return true;
}

async function newCircuit(): Promise<void> {
  if (!(await changesSettled())) return;
  for (;;) {
    const answer = await ask(session.inputCountPrompt(), 'GRAVELUNE', '1', 1);
    if (answer === null) return;
    const read = JSON.parse(session.inputCountJson(answer)) as { count: number; refusal: string };
    if (read.count > 0) {
      closeTable();
      session.newCircuit(read.count, `Circuit${++circuitCounter}`);
      fileHandle = null;
      refresh();
      return;
    }
    if (!read.refusal) return;
    await message(read.refusal, kErrorTitle, 'warning');
  }
}

function openBytes(bytes: Uint8Array, name: string): boolean {
  closeTable();
  session.endTest();
  const error = session.openBytes(bytes, name);
  if (error) {
    void message(error, kErrorTitle);
    refresh();
    return false;
  }
  fileHandle = null;
  refresh();
  exerciseOpened();
  return true;
}

async function openFile(file: File): Promise<void> {
  if (!(await changesSettled())) return;
  if (file.size > 32 * 1024 * 1024) {
    void message(`${file.name}\n\nCe fichier est trop grand pour être un circuit.`, kErrorTitle);
    return;
  }
  openBytes(new Uint8Array(await file.arrayBuffer()), file.name);
}

async function saveCircuit(): Promise<void> {
  const bytes = session.saveBytes().slice();
  const error = session.saveError();
  if (error) {
    void message(error, kErrorTitle);
    return;
  }
  const name = /\.gvl$/i.test(state.name) ? state.name : `${state.name}.gvl`;
  const blob = new Blob([bytes], { type: 'application/octet-stream' });
  const picker = (window as unknown as { showSaveFilePicker?: (o: object) => Promise<unknown> }).showSaveFilePicker;
  if (picker && !navigator.webdriver) {
    try {
      const handle = (fileHandle ?? await picker({
        suggestedName: name, types: [{ description: 'Circuit GRAVELUNE', accept: { 'application/x-gravelune-circuit': ['.gvl'] } }],
      })) as { name: string; createWritable(): Promise<{ write(b: Blob): Promise<void>; close(): Promise<void> }> };
      const writable = await handle.createWritable();
      await writable.write(blob);
      await writable.close();
      fileHandle = handle;
      session.markSaved(handle.name);
      refresh();
      return;
    } catch (e) {
      if ((e as Error).name === 'AbortError') return;
    }
  }
  download(blob, name);
  session.markSaved(name);
  refresh();
}

// A circuit served beside the page: ?open=PATH (same origin only), and
// &view=table for its truth table at once. PATH is the circuit's path or
// address as its name is written, decoded once (by URLSearchParams): a "%" in
// it is a "%" of the name.
async function openFromLink(): Promise<void> {
  const params = new URLSearchParams(location.search);
  const wanted = params.get('open');
  if (!wanted) return;
  const invalid = () => void message(`${wanted}\n\nCette adresse de circuit n'est pas valable.`, kErrorTitle);
  // A link whose escapes cannot be read ("%" without two hex digits after
  // it, bytes that are not UTF-8) names no file.
  if (!escapesReadable(location.search, 'open')) return invalid();
  let url: URL;
  try {
    url = new URL(wanted.replace(/%/g, '%25'), location.href);
  } catch {
    return invalid();
  }
  const name = wanted.split(/[?#]/)[0].split('/').pop() || wanted;
  if (url.origin !== location.origin) {
    void message(`${wanted}\n\nPour la sécurité des élèves, seuls les circuits placés sur le même site que cette page peuvent être ouverts.`, kErrorTitle);
    return;
  }
  let bytes: Uint8Array;
  try {
    const response = await fetch(url, { credentials: 'same-origin' });
    if (!response.ok) {
      void message(`${name}\n\nCe circuit n'a pas pu être chargé (le serveur a répondu ${response.status}).`, kErrorTitle);
      return;
    }
    bytes = new Uint8Array(await response.arrayBuffer());
  } catch {
    void message(`${name}\n\nCe circuit n'a pas pu être chargé : le site ne répond pas.`, kErrorTitle);
    return;
  }
  if (openBytes(bytes, name) && params.get('view') === 'table') openTable();
}

// Whether the query's parameter `key` is written with escapes that decode
// (URLSearchParams takes a broken one as it stands, without a word).
function escapesReadable(search: string, key: string): boolean {
  for (const part of search.replace(/^\?/, '').split('&')) {
    const [k, ...rest] = part.split('=');
    if (k !== key) continue;
    try {
      decodeURIComponent(rest.join('=').replace(/\+/g, ' '));
    } catch {
      return false;
    }
  }
  return true;
}

// ---------------------------------------------------------------- start

function bind(id: string, action: () => void): void {
  $(id).addEventListener('click', () => action());
}

async function start(): Promise<void> {
  const [core] = await Promise.all([loadCore(), loadPictureSizes()]);
  session = core;
  drawing = new BoardDrawing($('board-frame'));
  initExercise(session, {
    layoutChanged: applyZoom,
    setStatus,
    dropTool: () => { session.dropTool(); closePickers(); drawing.hidePreview(); refresh(); },
  });
  refresh();
  applyZoom();

  const root = drawing.root;
  root.addEventListener('pointermove', onPointerMove);
  root.addEventListener('pointerdown', onPointerDown);
  root.addEventListener('pointerup', onPointerUp);
  root.addEventListener('contextmenu', e => e.preventDefault());
  root.addEventListener('pointerleave', () => { if (!dragging) setPointer('default'); });

  for (const b of document.querySelectorAll<HTMLButtonElement>('#toolbox button[data-tool]'))
    b.addEventListener('click', () => chooseTool(Number(b.dataset.tool), Number(b.dataset.gate ?? 0)));
  bind('tool-chips', () => togglePicker('picker-chips'));
  bind('tool-links', () => togglePicker('picker-links'));
  bind('tool-erase', () => {
    if (state.testing) return;
    closePickers();
    session.eraseMode();
    refresh();
  });
  bind('cmd-new', () => void newCircuit());
  bind('cmd-open', () => $('file-input').click());
  $('file-input').addEventListener('change', () => {
    const input = $('file-input') as HTMLInputElement;
    if (input.files?.[0]) void openFile(input.files[0]);
    input.value = '';
  });
  bind('cmd-save', () => void saveCircuit());
  for (const [id, back] of [['cmd-undo', true], ['cmd-redo', false]] as [string, boolean][]) {
    bind(id, () => {
      closePickers();
      const c = JSON.parse(back ? session.undo() : session.redo()) as Commands;
      drawing.hidePreview();
      refresh();
      afterCommands(c);
    });
  }
  bind('cmd-run', startTest);
  bind('cmd-stop', endTest);
  bind('cmd-probe', toggleProbe);
  bind('cmd-table', () => void openTable());
  bind('cmd-title', () => void editTitle());
  bind('cmd-names', () => {
    namesShown = !namesShown;
    $('cmd-names').setAttribute('aria-pressed', String(namesShown));
    refresh();
  });
  bind('zoom-in', () => zoomBy(1.25));
  bind('zoom-out', () => zoomBy(0.8));
  bind('zoom-reset', () => { fitToWindow = false; drawing.setZoom(1); applyZoom(); });
  bind('zoom-fit', () => { fitToWindow = true; applyZoom(); });
  bind('table-close', closeTable);
  bind('table-csv', downloadCsv);
  bind('table-print', () => window.print());
  $('minimal-sums').addEventListener('change', () => { if (tableData) openTable(tableData.display); });
  $('table-choice').addEventListener('change', () => openTable(Number(($('table-choice') as HTMLSelectElement).value)));
  window.addEventListener('resize', applyZoom);
  $('board-frame').addEventListener('wheel', e => {
    if (!e.ctrlKey) return;
    e.preventDefault();
    zoomBy(e.deltaY < 0 ? 1.25 : 0.8);
  }, { passive: false });
  window.addEventListener('keydown', e => {
    if (isBoxOpen()) return;
    if (e.key === 'Escape') {
      if (!$('table-view').hidden) closeTable();
      else if (!state.testing) { session.dropTool(); closePickers(); drawing.hidePreview(); refresh(); }
    } else if (e.key === 'F5') { e.preventDefault(); startTest(); }
    else if (e.key === 'F6') { e.preventDefault(); endTest(); }
    else if (e.key === 'F9') { e.preventDefault(); toggleProbe(); }
    else if (e.key === 'F3') { e.preventDefault(); void openTable(); }
    else if (e.ctrlKey && e.key.toLowerCase() === 'z') { e.preventDefault(); $(e.shiftKey ? 'cmd-redo' : 'cmd-undo').click(); }
    else if (e.ctrlKey && e.key.toLowerCase() === 'y') { e.preventDefault(); $('cmd-redo').click(); }
    else if (e.ctrlKey && e.key.toLowerCase() === 's') { e.preventDefault(); void saveCircuit(); }
    else if (e.ctrlKey && e.key.toLowerCase() === 'o') { e.preventDefault(); $('file-input').click(); }
    else if (e.ctrlKey && (e.key === '+' || e.key === '=')) { e.preventDefault(); zoomBy(1.25); }
    else if (e.ctrlKey && e.key === '-') { e.preventDefault(); zoomBy(0.8); }
    else if (e.ctrlKey && e.key === '0') { e.preventDefault(); fitToWindow = false; drawing.setZoom(1); applyZoom(); }
  });
  window.addEventListener('beforeunload', e => { if (state.modified) e.preventDefault(); });

  // Drag and drop of a circuit file anywhere on the page.
  document.addEventListener('dragover', e => { e.preventDefault(); document.body.classList.add('dropping'); });
  document.addEventListener('dragleave', () => document.body.classList.remove('dropping'));
  document.addEventListener('drop', e => {
    e.preventDefault();
    document.body.classList.remove('dropping');
    const file = e.dataTransfer?.files?.[0];
    if (file) void openFile(file);
  });

  await openFromLink();
  document.body.dataset.ready = 'true';
  // From the navigation to a usable board, for the figures of the README.
  document.body.dataset.readyMillis = String(Math.round(performance.now()));
  (window as unknown as Record<string, unknown>).gravelune = {
    // For the page's tests: where a hole is on the screen, and the session.
    holeOnScreen: (c: number, r: number) => drawing.clientAt(1000 + 200 * c, 1000 + 200 * r),
    pointOnScreen: (x: number, y: number) => drawing.clientAt(x, y),
    openBytes: (bytes: Uint8Array, name: string) => openBytes(bytes, name),
    saveBytes: () => Array.from(session.saveBytes()),
    openTable: (display = -1) => openTable(display),
  };
}

start().catch(e => {
  $('status').textContent = 'GRAVELUNE n\'a pas pu démarrer dans ce navigateur.';
  console.error(e);
});
void ImageKind;
