// The PC screen read back from a page's canvas, as the user sees it: each
// cell's glyph found in the glyph set and its colours in the PC's palette;
// and the waits of the browser tests on what the page shows.
import { readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const sourceDir = join(dirname(fileURLToPath(import.meta.url)), '..', '..');

// The glyph set and code page 437 as the sources have them.
function glyphTable() {
  const text = readFileSync(join(sourceDir, 'docs', 'glyphs', 'cp437-8x16.txt'), 'utf8');
  const rows = [...text.matchAll(/^[0-9A-F]{2} U\+[0-9A-F]+ ([0-9A-F]{32})$/gm)];
  if (rows.length !== 256) throw new Error(`glyph table: ${rows.length} glyphs`);
  return rows.map((m) => m[1].match(/../g).map((h) => parseInt(h, 16)));
}
function cp437Table() {
  const text = readFileSync(join(sourceDir, 'platform', 'hosted', 'cp437.cpp'), 'utf8');
  const body = text.slice(text.indexOf('CodePage437[256] = {'), text.indexOf('};'));
  const points = [...body.matchAll(/0x([0-9A-F]{4})/g)].map((m) => parseInt(m[1], 16));
  points[0] = 0x20;
  return points.map((p) => String.fromCodePoint(p));
}
// The glyphs a program may load beyond code page 437, by character.
function beyondTable() {
  const text = readFileSync(join(sourceDir, 'docs', 'glyphs', 'beyond-8x16.txt'), 'utf8');
  const rows = [...text.matchAll(/^U\+([0-9A-F]+) ([0-9A-F]{32})$/gm)];
  return new Map(rows.map((m) => [parseInt(m[1], 16), m[2].match(/../g).map((h) => parseInt(h, 16))]));
}
export const Glyphs = glyphTable();
export const Beyond = beyondTable();
const Cp437 = cp437Table();

// --- Reading the screen from the canvas ---

// Runs in the page: every cell of the canvas as a byte and the palette
// indexes of its two colours (-1 for none of the PC's).
function decodeCanvas({ glyphs }) {
  const palette = [0x000000, 0x0000aa, 0x00aa00, 0x00aaaa, 0xaa0000, 0xaa00aa, 0xaa5500, 0xaaaaaa,
                   0x555555, 0x5555ff, 0x55ff55, 0x55ffff, 0xff5555, 0xff55ff, 0xffff55, 0xffffff];
  const byBitmap = new Map();
  // Where glyphs look alike, the printable ASCII one reads back.
  const order = [...Array(256).keys()].sort((a, b) =>
    ((a >= 0x20 && a < 0x7f) ? 0 : 1) - ((b >= 0x20 && b < 0x7f) ? 0 : 1) || a - b);
  for (const byte of order) {
    const key = glyphs[byte].join(',');
    if (!byBitmap.has(key)) byBitmap.set(key, byte);
  }
  const canvas = document.getElementById('screen');
  const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
  const at = (x, y) => {
    const i = (y * canvas.width + x) * 4;
    return data[i] << 16 | data[i + 1] << 8 | data[i + 2];
  };
  const rows = canvas.height / 16;
  const cells = [];
  for (let row = 0; row < rows; ++row) {
    const line = [];
    for (let column = 0; column < 80; ++column) {
      const colours = new Map();
      for (let y = 0; y < 16; ++y)
        for (let x = 0; x < 8; ++x) {
          const c = at(column * 8 + x, row * 16 + y);
          colours.set(c, (colours.get(c) ?? 0) + 1);
        }
      const found = [...colours.keys()].sort((a, b) => colours.get(a) - colours.get(b));
      let cell = { byte: -1, fg: -1, bg: -1 };
      if (found.length === 1) {
        cell = { byte: 0x20, fg: palette.indexOf(found[0]), bg: palette.indexOf(found[0]) };
      } else if (found.length === 2) {
        // The rarer colour is tried as the glyph's first: text is thinner than its ground.
        for (const [on, off] of [[found[0], found[1]], [found[1], found[0]]]) {
          const bitmap = [];
          for (let y = 0; y < 16; ++y) {
            let bits = 0;
            for (let x = 0; x < 8; ++x) if (at(column * 8 + x, row * 16 + y) === on) bits |= 0x80 >> x;
            bitmap.push(bits);
          }
          const byte = byBitmap.get(bitmap.join(','));
          if (byte !== undefined) {
            cell = { byte, fg: palette.indexOf(on), bg: palette.indexOf(off) };
            break;
          }
        }
      }
      line.push(cell);
    }
    cells.push(line);
  }
  return cells;
}

export async function readScreen(page) {
  const cells = await page.evaluate(decodeCanvas, { glyphs: Glyphs });
  return {
    cells,
    rows: cells.length,
    // A row as text, a cell that reads as no glyph as '?'.
    text: (row) => cells[row - 1].map((c) => (c.byte < 0 ? '?' : Cp437[c.byte])).join(''),
    all() { return cells.map((_, r) => this.text(r + 1)).join('\n'); },
  };
}

export async function waitForText(page, wanted, timeoutMs = 10000) {
  const until = Date.now() + timeoutMs;
  for (;;) {
    const screen = await readScreen(page);
    if (screen.all().includes(wanted)) return screen;
    if (Date.now() > until) {
      throw new Error(`"${wanted}" not on the screen; it shows:\n${screen.all()}\n` +
                      `page: ${JSON.stringify(await pageState(page))}`);
    }
    await page.waitForTimeout(30);
  }
}

export function pageState(page) {
  return page.evaluate(() => ({ state: textwin.state, exitCode: textwin.exitCode,
                                error: textwin.error,
                                status: document.getElementById('status').textContent,
                                output: document.getElementById('output').textContent }));
}

export async function waitForEnd(page) {
  await page.waitForFunction(() => textwin.state !== 'running', null, { timeout: 20000 });
  return pageState(page);
}

export function expect(what, actual, wanted) {
  if (actual !== wanted) throw new Error(`${what}: ${JSON.stringify(actual)}, expected ${JSON.stringify(wanted)}`);
}
export function expectOn(screen, wanted) {
  if (!screen.all().includes(wanted)) throw new Error(`"${wanted}" not on the screen:\n${screen.all()}`);
}
export const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted.length === 0 ? NaN : sorted[Math.floor((sorted.length - 1) / 2)];
};
