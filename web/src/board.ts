// The board drawn in SVG from the program's artwork, in twips (the board's
// own units), scaled by the zoom. The core says what is on it; this file
// only draws it and turns pointer positions into twips.

import { BoardState, ImageKind, kPalette } from './core';

const NS = 'http://www.w3.org/2000/svg';
export const kBoardWidth = 11500;
export const kBoardHeight = 8100;
export const kTwipsPerPixel = 15;
const kMarkerSize = 75;
const kLabelFontSize = 150;
const kInputNameColour = 0;

let sizes: Record<string, [number, number]> = {};
export async function loadPictureSizes(): Promise<void> {
  sizes = await (await fetch('images/sizes.json')).json();
}

function svg<K extends keyof SVGElementTagNameMap>(tag: K, attrs: Record<string, string | number> = {}):
  SVGElementTagNameMap[K] {
  const e = document.createElementNS(NS, tag);
  for (const [k, v] of Object.entries(attrs)) e.setAttribute(k, String(v));
  return e;
}

function picture(src: string, left: number, top: number, width = 0, height = 0): SVGImageElement {
  const [w, h] = sizes[src] ?? [width, height];
  const image = svg('image', {
    href: `images/${src}.svg`, x: left, y: top, width: width || w, height: height || h,
    preserveAspectRatio: 'none',
  });
  return image;
}

// The images that take the mouse (a click on them erases in erase mode).
function isPartImage(kind: number): boolean {
  return kind !== ImageKind.Repere && kind !== ImageKind.Legend && kind !== ImageKind.LegAffich &&
    kind !== ImageKind.Oscillo;
}

export interface ProbeState { shown: boolean; x: number; y: number; level: number; }

export class BoardDrawing {
  readonly root: SVGSVGElement;
  private readonly layers: Record<string, SVGGElement> = {};
  readonly preview: SVGLineElement;
  zoom = 1;

  constructor(parent: HTMLElement) {
    this.root = svg('svg', { id: 'board', viewBox: `0 0 ${kBoardWidth} ${kBoardHeight}`, role: 'img' });
    this.root.setAttribute('aria-label', 'Plaque d\'essais');
    for (const name of ['background', 'switches', 'back', 'parts', 'leads', 'wires', 'labels', 'markers', 'probe']) {
      const g = svg('g', { class: `layer-${name}` });
      this.layers[name] = g;
      this.root.append(g);
    }
    this.preview = svg('line', { id: 'preview', stroke: '#000', 'stroke-width': 30, visibility: 'hidden' });
    this.root.append(this.preview);
    parent.append(this.root);
    this.setZoom(1);
  }

  setZoom(zoom: number): void {
    this.zoom = Math.min(4, Math.max(0.5, zoom));
    this.root.setAttribute('width', String(Math.round(kBoardWidth / kTwipsPerPixel * this.zoom)));
    this.root.setAttribute('height', String(Math.round(kBoardHeight / kTwipsPerPixel * this.zoom)));
  }

  // The zoom at which the whole board fits a frame of this size.
  fitZoom(width: number, height: number): number {
    return Math.min(width / (kBoardWidth / kTwipsPerPixel), height / (kBoardHeight / kTwipsPerPixel));
  }

  twipsAt(clientX: number, clientY: number): { x: number; y: number } {
    const m = this.root.getScreenCTM();
    if (!m) return { x: 0, y: 0 };
    const p = new DOMPoint(clientX, clientY).matrixTransform(m.inverse());
    return { x: p.x, y: p.y };
  }

  // The screen position of a board point in twips (used by the tests too).
  clientAt(x: number, y: number): { x: number; y: number } {
    const m = this.root.getScreenCTM()!;
    const p = new DOMPoint(x, y).matrixTransform(m);
    return { x: p.x, y: p.y };
  }

  draw(state: BoardState, namesShown: boolean, probe: ProbeState): void {
    const L = this.layers;
    L.background.replaceChildren(picture(state.boardPicture, 0, 0, kBoardWidth, kBoardHeight));

    // The input switches, their lines and names: the window's own pictures.
    L.switches.replaceChildren();
    state.inputs.forEach((input, k) => {
      const d = 600 * k;
      L.switches.append(svg('line', { x1: 290, y1: 1200 + d, x2: 1020, y2: 1200 + d, stroke: '#000', 'stroke-width': 30 }));
      const sw = picture(input.picture, 350, 1080 + d);
      sw.classList.add('switch');
      sw.dataset.input = String(k + 1);
      sw.dataset.level = String(input.level);
      if (state.testing) {
        sw.setAttribute('role', 'switch');
        sw.setAttribute('aria-checked', input.level ? 'true' : 'false');
        sw.setAttribute('aria-label', `Interrupteur ${input.name}`);
      }
      L.switches.append(sw);
      if (namesShown) {
        const name = svg('text', {
          x: 570, y: 840 + d, class: 'input-name', 'text-anchor': 'middle', 'dominant-baseline': 'hanging',
          'font-size': kLabelFontSize, fill: kPalette[kInputNameColour],
        });
        name.textContent = input.name;
        name.dataset.input = String(k + 1);
        L.switches.append(name);
      }
    });

    L.back.replaceChildren();
    L.parts.replaceChildren();
    L.wires.replaceChildren();
    for (const im of state.images) {
      const image = picture(im.src, im.left, im.top, im.width, im.height);
      image.dataset.kind = String(im.kind);
      image.dataset.index = String(im.index);
      image.dataset.picture = String(im.picture);
      if (isPartImage(im.kind)) image.classList.add('part');
      if (im.kind === ImageKind.Diode) {
        image.setAttribute('role', 'img');
        image.setAttribute('aria-label', im.picture === 10 ? 'DEL allumée' : 'DEL éteinte');
      }
      const layer = im.back ? L.back : im.kind === ImageKind.Co ? L.wires : L.parts;
      layer.append(image);
    }

    L.leads.replaceChildren();
    for (const [, x1, y1, x2, y2, colour] of state.leads)
      L.leads.append(svg('line', { x1, y1, x2, y2, stroke: kPalette[colour & 15], 'stroke-width': 30 }));

    L.labels.replaceChildren();
    L.markers.replaceChildren();
    if (namesShown) {
      for (const label of state.labels) {
        const t = svg('text', {
          x: label.left, y: label.top, 'dominant-baseline': 'hanging', 'font-size': kLabelFontSize,
          fill: kPalette[label.colour & 15], class: 'label',
        });
        t.dataset.kind = String(label.kind);
        t.dataset.index = String(label.index);
        t.textContent = label.text;
        L.labels.append(t);
      }
      for (const [, , left, top, colour] of state.markers)
        L.markers.append(svg('circle', {
          cx: left + kMarkerSize / 2, cy: top + kMarkerSize / 2, r: kMarkerSize / 2,
          fill: kPalette[colour & 15], stroke: kPalette[colour & 15], 'stroke-width': 15,
        }));
    }
    this.drawProbe(probe);
  }

  drawProbe(probe: ProbeState): void {
    const layer = this.layers.probe;
    layer.replaceChildren();
    if (!probe.shown) return;
    const image = picture(probe.level === 1 ? 'imalist_24' : 'imalist_23', probe.x, probe.y);
    image.id = 'probe';
    image.dataset.level = String(probe.level);
    layer.append(image);
  }

  showPreview(x1: number, y1: number, x2: number, y2: number): void {
    this.preview.setAttribute('x1', String(x1));
    this.preview.setAttribute('y1', String(y1));
    this.preview.setAttribute('x2', String(x2));
    this.preview.setAttribute('y2', String(y2));
    this.preview.setAttribute('visibility', 'visible');
  }

  hidePreview(): void { this.preview.setAttribute('visibility', 'hidden'); }
}
