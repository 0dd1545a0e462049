// The truth-table view: the table as an HTML table, the equations with their
// bars and operator signs as the core lays them out (in twips), the minimal
// sums, the CSV download and the print.

import { TableData } from './core';
import { el } from './ui';

const NS = 'http://www.w3.org/2000/svg';
// The equations' font: bold, 13 px (9.75 points) at 100 %; 15 twips a pixel.
export const kEquationFont = 'bold 13px "DejaVu Sans", Verdana, sans-serif';
const kTwips = 15;
const kLineStep = 600;
const kOperatorSize = 255;

let context: CanvasRenderingContext2D | null = null;
const widths = new Map<string, number>();
// The width of a text in the equations' font, in twips. The layout asks for
// the same names and signs many times: each is measured once.
export function measureTwips(text: string): number {
  let width = widths.get(text);
  if (width === undefined) {
    if (!context) {
      context = document.createElement('canvas').getContext('2d')!;
      context.font = kEquationFont;
    }
    width = Math.round(context.measureText(text).width * kTwips);
    widths.set(text, width);
  }
  return width;
}

// The browser looks a font up at a given size on its first use, which can take
// tens of milliseconds: the fonts of the table view (the equations' and the
// bold ones of its heads and output columns, as the style sheet gives them)
// are looked up while the page waits for its WebAssembly, not when the first
// table is asked for.
const warmFont = () => {
  measureTwips('S0 = E0');
  const ctx = document.createElement('canvas').getContext('2d');
  const family = getComputedStyle(document.documentElement).fontFamily;
  for (const font of [`bold 14px ${family}`, `bold 16px ${family}`, 'bold 195px "DejaVu Sans", Verdana, sans-serif']) {
    if (!ctx) break;
    ctx.font = font;
    ctx.measureText('E0 S0 = 01');
  }
};
if (typeof requestIdleCallback === 'function') requestIdleCallback(warmFont, { timeout: 1000 });
else setTimeout(warmFont, 0);

function escapeHtml(s: string): string {
  return s.replace(/[&<>"]/g, c => ({ '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;' }[c]!));
}

// The rows of a table as HTML: the output columns are told apart by the
// style sheet (a rule per table), not by each cell.
function rowsHtml(rows: string[]): string {
  let html = '';
  for (const row of rows) html += `<tr><td>${row.split('').join('</td><td>')}</td></tr>`;
  return html;
}

// Rows added after the first screen, in parts, while the page is idle; the
// table says when every row is in (data-complete) and is busy until then.
let pending: { table: HTMLTableElement; rows: string[]; next: number } | null = null;
let scheduled = 0;
// Enough rows to fill the window (an even number: the stripes go on).
const kFirstPart = () => 2 * Math.max(20, Math.ceil(window.innerHeight / 32));
const kPart = 96;

function addPart(all: boolean): void {
  if (!pending) return;
  const { table, rows } = pending;
  const end = all ? rows.length : Math.min(rows.length, pending.next + kPart);
  const body = document.createElement('tbody');
  body.innerHTML = rowsHtml(rows.slice(pending.next, end));
  table.append(body);
  pending.next = end;
  if (end < rows.length) return;
  pending = null;
  table.removeAttribute('aria-busy');
  table.dataset.complete = 'true';
  table.dataset.completedAt = String(performance.now());
}

function schedule(): void {
  const step = () => {
    scheduled = 0;
    addPart(false);
    if (pending) schedule();
  };
  scheduled = typeof requestIdleCallback === 'function'
    ? requestIdleCallback(step, { timeout: 50 }) : window.setTimeout(step, 0);
}

function cancelParts(): void {
  if (scheduled) {
    if (typeof cancelIdleCallback === 'function') cancelIdleCallback(scheduled);
    else clearTimeout(scheduled);
  }
  scheduled = 0;
  pending = null;
}

// Every row in at once: before the table is printed, or when asked.
export function completeTable(): void {
  if (!pending) return;
  if (scheduled) {
    if (typeof cancelIdleCallback === 'function') cancelIdleCallback(scheduled);
    else clearTimeout(scheduled);
    scheduled = 0;
  }
  addPart(true);
}
window.addEventListener('beforeprint', completeTable);

// The rule that sets the output columns apart, for the table shown.
let columnSheet: CSSStyleSheet | null = null;
let columnRule = '';

// The table: its head and the rows of the first screen at once, so that it
// shows without waiting for 512 rows to be laid out; the other rows follow
// in parts of their own <tbody> while the page is idle (each part is laid
// out alone), and all of them at once before a print.
export function fillTable(table: HTMLTableElement, data: TableData): void {
  cancelParts();
  // When the first rows are on the screen, for the figures of the README.
  delete table.dataset.shownAt;
  requestAnimationFrame(() => setTimeout(() => { table.dataset.shownAt = String(performance.now()); }));
  const head = data.headers.map((h, k) =>
    `<th scope="col"${k < data.inputColumns ? '' : ' class="out"'}>${escapeHtml(h)}</th>`).join('');
  const first = Math.min(data.rows.length, kFirstPart());
  table.innerHTML = `<caption class="visually-hidden">Table de vérité</caption><thead><tr>${head}</tr></thead>` +
    `<tbody>${rowsHtml(data.rows.slice(0, first))}</tbody>`;
  // Columns of one width: the browser lays out the rows without measuring each cell.
  table.style.width = `${data.headers.length * 46}px`;
  const column = data.inputColumns + 1;
  const rule = `#truth-table td:nth-child(n+${column}) { font-weight: bold; }\n` +
    `#truth-table td:nth-child(${column}), #truth-table th:nth-child(${column}) { border-left: 3px double #8a96a6; }`;
  // A sheet of the page's own, not a <style> element (the page's security
  // policy allows no inline style). Changing a style sheet restyles the whole
  // page: only when the columns change.
  if (!columnSheet) {
    columnSheet = new CSSStyleSheet();
    document.adoptedStyleSheets = [...document.adoptedStyleSheets, columnSheet];
  }
  if (columnRule !== rule) {
    columnSheet.replaceSync(rule);
    columnRule = rule;
  }
  if (first < data.rows.length) {
    pending = { table, rows: data.rows, next: first };
    table.setAttribute('aria-busy', 'true');
    table.dataset.complete = 'false';
    schedule();
  } else {
    table.removeAttribute('aria-busy');
    table.dataset.complete = 'true';
    table.dataset.completedAt = String(performance.now());
  }
}

function svg<K extends keyof SVGElementTagNameMap>(tag: K, attrs: Record<string, string | number>):
  SVGElementTagNameMap[K] {
  const e = document.createElementNS(NS, tag);
  for (const [k, v] of Object.entries(attrs)) e.setAttribute(k, String(v));
  return e;
}

// One operator picture: a circle with a plus (exclusive OR) or a dot
// (exclusive NOR), 255 twips across.
function operatorSign(x: number, y: number, picture: number, colour: string): SVGGElement {
  const g = svg('g', { stroke: colour, fill: 'none', 'stroke-width': 16 });
  const r = kOperatorSize / 2 - 62;  // the picture keeps a margin: its neighbours overlap it
  const cx = x + kOperatorSize / 2;
  const cy = y + kOperatorSize / 2;
  g.append(svg('circle', { cx, cy, r }));
  if (picture === 1) {
    g.append(svg('line', { x1: cx - r, y1: cy, x2: cx + r, y2: cy }));
    g.append(svg('line', { x1: cx, y1: cy - r, x2: cx, y2: cy + r }));
  } else {
    g.append(svg('circle', { cx, cy, r: 16, fill: colour }));
  }
  return g;
}

// The equations: one line per output (and its minimal sum when asked), each
// an SVG picture of the core's layout with its text for screen readers.
export function fillEquations(box: HTMLElement, data: TableData): void {
  box.replaceChildren();
  const lines = new Map<number, SVGSVGElement>();
  data.equations.forEach((eq, k) => {
    const line = k + 1;
    const text = `${eq.name} = ${eq.expression}`;
    const row = el('div', { class: eq.light ? 'equation light' : 'equation', 'data-text': text });
    row.append(el('span', { class: 'visually-hidden' }, text));
    const width = data.layout.width + 400;
    const picture = svg('svg', {
      viewBox: `0 ${kLineStep * line + 800 - 120} ${width} ${kLineStep}`,
      width: Math.ceil(width / kTwips), height: kLineStep / kTwips, 'aria-hidden': 'true',
    });
    row.append(picture);
    lines.set(line, picture);
    box.append(row);
  });
  const top = new Map<number, number>();
  for (const item of data.layout.items) {
    const picture = lines.get(item.line);
    if (!picture) continue;
    const colour = item.light ? '#6b7a90' : '#10243e';
    if (item.kind === 'caption' || item.kind === 'text') {
      if (!item.text) continue;
      const t = svg('text', { x: item.x, y: item.y + 45, 'dominant-baseline': 'hanging', fill: colour, class: 'eq-text' });
      t.setAttribute('xml:space', 'preserve');
      t.textContent = item.text;
      picture.append(t);
    } else if (item.kind === 'operator') {
      picture.append(operatorSign(item.x, item.y, item.picture, colour));
    } else {
      picture.append(svg('line', { x1: item.x, y1: item.y, x2: item.x2, y2: item.y, stroke: colour, 'stroke-width': 15 }));
      top.set(item.line, Math.min(top.get(item.line) ?? item.y, item.y));
    }
  }
  // Each line's picture reaches up to its highest bar.
  for (const [line, picture] of lines) {
    const lineTop = kLineStep * line + 800;
    const from = Math.min(lineTop - 40, (top.get(line) ?? lineTop) - 30);
    const height = lineTop + 300 - from;
    const width = data.layout.width + 400;
    picture.setAttribute('viewBox', `0 ${from} ${width} ${height}`);
    picture.setAttribute('height', String(Math.ceil(height / kTwips)));
  }
}
