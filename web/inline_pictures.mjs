// Writes the pictures of the page's buttons (tool bar, tool box, pickers)
// into the built page itself, as inline SVG: the browser then reads no
// separate picture document for each of some thirty-five buttons before the
// page is ready (each costs it a document of its own, read on the page's
// thread). The single files stay for the board, which draws them at its own
// sizes. Run by tools/build_web.sh on the built site:
//   node web/inline_pictures.mjs build-web/site

import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

const site = process.argv[2];
const pagePath = join(site, 'index.html');
const page = readFileSync(pagePath, 'utf8');

let inlined = 0;
const result = page.replace(/<img src="images\/([a-z]+_\d+)\.svg" alt="([^"]*)">/g, (all, name, alt) => {
  const svg = readFileSync(join(site, 'images', `${name}.svg`), 'utf8');
  const open = /<svg\b[^>]*>/.exec(svg);
  const box = open && /viewBox="([^"]+)"/.exec(open[0]);
  // A picture with ids of its own could clash with another's on the page: it stays a file.
  if (!box || /\bid=/.test(svg) || /<script|<style/i.test(svg)) return all;
  const body = svg.slice(open.index + open[0].length, svg.lastIndexOf('</svg>')).trim().replace(/\s*\n\s*/g, '');
  const name_ = alt ? `role="img" aria-label="${alt}"` : 'aria-hidden="true"';
  ++inlined;
  return `<svg class="picture" viewBox="${box[1]}" ${name_} focusable="false">${body}</svg>`;
});
writeFileSync(pagePath, result);
console.log(`index.html: ${inlined} pictures inline`);
