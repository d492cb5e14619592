// The browser machine's pages in Debian's chromium on a desktop window.
// What the user sees is read back from the canvas's pixels
// (screen_reader.mjs).
//   node page_test.mjs <case> <browser build folder> <folder for screenshots and logs>
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { run } from './harness.mjs';
import { Beyond, expect, expectOn, Glyphs, median, readScreen, waitForEnd, waitForText } from './screen_reader.mjs';

const cases = {
  // The whole tour typed: answers on screen, the cascade, the screen restored, exit 0.
  async tour({ open, screenshot, outDir }) {
    const page = await open('/examples/demo/');
    let screen = await waitForText(page, 'Press Enter to begin, Esc to leave:');
    expectOn(screen, 'The screen has 25 rows.');
    expect('canvas rows', screen.rows, 25);
    await page.keyboard.press('Enter');
    await waitForText(page, 'Enter moves on, Esc cancels.');
    await page.keyboard.type('ada lovelace');
    await page.keyboard.press('Enter');
    await page.keyboard.type('x9y');
    await page.keyboard.press('Enter');
    // The comment: cleared, typed with accents, edited with the PC's keys.
    await page.keyboard.press('Control+y');
    await page.keyboard.type('cafe');
    await page.keyboard.press('Backspace');
    await page.keyboard.type('é');
    await page.keyboard.press('Home');
    await page.keyboard.type('ö ');
    await page.keyboard.press('End');
    await page.keyboard.type(' ä');
    await page.keyboard.press('ArrowLeft');
    await page.keyboard.press('ArrowLeft');
    await page.keyboard.press('Delete');
    await page.keyboard.press('Control+ArrowLeft');
    await page.keyboard.type('x');
    screen = await waitForText(page, '[ö xcaféä');
    expectOn(screen, '[Ada Lovelace');
    expectOn(screen, '[X9Y   ]');
    await screenshot(page, 'tour-form.png');
    await page.keyboard.press('Enter');
    screen = await waitForText(page, 'You entered:');
    expectOn(screen, 'Name     Ada Lovelace  (12 characters)');
    expectOn(screen, 'Code     X9Y  (3 characters)');
    expectOn(screen, 'Comment  ö xcaféä  (8 characters)');
    // The accented letters are their code page 437 bytes on the screen.
    const bytes = screen.cells.flat().map((c) => c.byte);
    for (const byte of [0x82, 0x84, 0x94]) {
      if (!bytes.includes(byte)) throw new Error(`byte ${byte.toString(16)} not on the screen`);
    }
    await page.keyboard.press('Enter');
    screen = await waitForText(page, 'Nine windows are open, as many');
    expectOn(screen, 'Window 9 of 9');
    await screenshot(page, 'tour-cascade.png');
    await page.keyboard.press('Enter');
    await waitForText(page, 'That was the tour.');
    // The timing of full-screen updates, while the program waits.
    const repaints = [];
    for (let i = 0; i < 50; ++i) repaints.push(await page.evaluate(() => textwin.repaint()));
    await page.keyboard.press('Enter');
    const end = await waitForEnd(page);
    expect('state', end.state, 'ended');
    expect('exit code', end.exitCode, 0);
    expect('status', end.status, 'The program has ended with exit code 0.');
    // The screen as it was at power-on: all black, but for the cursor's
    // lines in one cell when it is in its on phase.
    const lit = await page.evaluate(() => {
      const canvas = document.getElementById('screen');
      const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
      const cells = new Set();
      for (let i = 0; i < data.length; i += 4) {
        if (data[i] === 0 && data[i + 1] === 0 && data[i + 2] === 0) continue;
        const x = (i / 4) % canvas.width;
        const y = Math.floor(i / 4 / canvas.width);
        cells.add(y % 16 >= 12 ? `cursor lines of ${x >> 3},${y >> 4}` : `${x >> 3},${y >> 4}`);
      }
      return [...cells];
    });
    if (lit.length > 1 || (lit.length === 1 && !lit[0].startsWith('cursor')))
      throw new Error(`cells left drawn after RestoreScreen: ${lit.join('; ')}`);

    const timings = await page.evaluate(() => textwin.timings);
    const log = [
      `key to screen: median ${median(timings.keyToScreen).toFixed(2)} ms, ` +
        `max ${Math.max(...timings.keyToScreen).toFixed(2)} ms over ${timings.keyToScreen.length} keys ` +
        `(to the paint); to the next animation frame: median ${median(timings.keyToFrame).toFixed(2)} ms`,
      `full-screen update, script: median ${median(repaints).toFixed(2)} ms, ` +
        `max ${Math.max(...repaints).toFixed(2)} ms over ${repaints.length} repaints`,
      `other updates, script: median ${median(timings.updates).toFixed(2)} ms over ${timings.updates.length}`,
    ];
    writeFileSync(join(outDir, 'timings.txt'), log.join('\n') + '\n');
    console.log(log.join('\n'));
    return page;
  },

  // A tenth window: the report on the screen, exit code 9.
  async tenth({ open, screenshot }) {
    const page = await open('/examples/demo/');
    await waitForText(page, 'Press Enter to begin');
    await page.keyboard.press('Enter');
    await waitForText(page, 'Enter moves on, Esc cancels.');
    await page.keyboard.press('Escape');
    await waitForText(page, 'You cancelled the form with Esc.');
    await page.keyboard.press('Enter');
    await waitForText(page, 'Nine windows are open');
    await page.keyboard.type('t');
    const end = await waitForEnd(page);
    expect('exit code', end.exitCode, 9);
    expect('status', end.status, 'The program has ended with exit code 9.');
    const screen = await readScreen(page);
    expectOn(screen, 'OpenWindow virhe. OpenWindowInd = 10');
    // The report below the screen too, where it can be copied.
    expect('output', end.output,
           'textwin: the program ended with exit code 9; the screen read: OpenWindow virhe. OpenWindowInd = 10\n');
    await screenshot(page, 'tenth.png');
    return page;
  },

  // 50 rows on the monochrome adapter, from the address's query.
  async rows50_mono({ open, screenshot }) {
    const page = await open('/examples/demo/?rows=50&mono');
    const screen = await waitForText(page, 'The screen has 50 rows.');
    expect('canvas rows', screen.rows, 50);
    // The monochrome adapter's cursor shape, as the tour reports it.
    expectOn(screen, 'scan lines');
    expectOn(screen, '11 to 12');
    // Every cell reads as a glyph in the adapter's colours, the one the
    // cursor may be over aside.
    const read = screen.cells.flat().filter((c) => c.byte >= 0);
    if (read.length < screen.cells.flat().length - 1) throw new Error('cells that read as no glyph');
    const colours = new Set(read.flatMap((c) => [c.fg, c.bg]));
    for (const colour of colours) {
      if (![0, 7, 15].includes(colour)) throw new Error(`colour ${colour} on the monochrome screen`);
    }
    await screenshot(page, 'mono-50.png');
    await page.keyboard.press('Escape');
    const end = await waitForEnd(page);
    expect('exit code', end.exitCode, 0);
    return page;
  },

  // main returns before it ever waits: its output and exit code shown;
  // an option written as on the command line (?--help, ?-h) is taken as it is.
  async help({ open }) {
    let page;
    for (const query of ['?help', '?--help', '?-h']) {
      if (page && page.problems.length > 0) throw new Error(`errors in the page: ${page.problems}`);
      if (page) await page.close();
      page = await open('/examples/demo/' + query);
      const end = await waitForEnd(page);
      expect(`${query} exit code`, end.exitCode, 0);
      if (!end.output.startsWith('usage: demo/?rows=25|43|50&mono&help\nA tour of textwin on this page'))
        throw new Error(`${query} output: ${end.output}`);
    }
    return page;
  },

  // 300 characters pasted into the tour's first field of 30, or a key held
  // there, then Enter and the next field's keys: shown at once, not after a
  // beep for each character the full field refused.
  async paste({ open }) {
    const page = await open('/examples/demo/');
    await waitForText(page, 'Press Enter to begin, Esc to leave:');
    await page.keyboard.press('Enter');
    await waitForText(page, 'Enter moves on, Esc cancels.');
    await page.keyboard.insertText('abcdefghijklmnopqrstuvwxyz'.repeat(12).slice(0, 300));
    let start = Date.now();
    await page.keyboard.press('Enter');
    await page.keyboard.type('x9y');
    let screen = await waitForText(page, '[X9Y', 20000);
    console.log(`paste: the next field's keys shown ${Date.now() - start} ms after the Enter`);
    expectOn(screen, '[Abcdefghijklmno');
    // A key held in the next field (repeating at 30 a second for 3 s).
    for (let i = 0; i < 90; ++i) {
      await page.keyboard.press('z');
      await page.waitForTimeout(33);
    }
    start = Date.now();
    await page.keyboard.press('Enter');
    await page.keyboard.press('Control+y');
    await page.keyboard.type('held');
    screen = await waitForText(page, '[held', 20000);
    console.log(`paste: after a held key, the next field's keys shown ${Date.now() - start} ms after the Enter`);
    expectOn(screen, '[X9YZZZ]');
    return page;
  },

  // The form as a program of its own: main's return value after waits.
  async form({ open }) {
    const page = await open('/examples/form/');
    await waitForText(page, 'Enter moves on, Esc cancels.');
    await page.keyboard.press('Escape');
    await waitForText(page, 'The form was cancelled.');
    await page.keyboard.press('Enter');
    const end = await waitForEnd(page);
    expect('exit code', end.exitCode, 1);
    return page;
  },

  // The minimal example, which never names a machine: a greeting, a
  // field, a pause on the real clock, exit 0.
  async hello({ open }) {
    const page = await open('/examples/hello/?rows=43');
    let screen = await waitForText(page, 'Hello! What is your name?');
    expect('canvas rows', screen.rows, 43);
    await page.keyboard.type('ada lovelace');
    await page.keyboard.press('Enter');
    screen = await waitForText(page, 'Nice to meet you, Ada Lovelace');
    const end = await waitForEnd(page);
    expect('exit code', end.exitCode, 0);
    return page;
  },

  // A fault against the machine: the page stops the program, the screen and
  // the report stay to be read.
  async fault({ open }) {
    const page = await open('/tests/browser/fault/');
    await waitForText(page, 'A key frees a block this program never had.');
    await page.keyboard.press('Enter');
    const end = await waitForEnd(page);
    expect('state', end.state, 'failed');
    expect('status', end.status, 'The program has stopped: it aborted.');
    if (!end.output.includes('emulated PC fault: free of segment 1234h, which is no heap block'))
      throw new Error(`output: ${end.output}`);
    expectOn(await readScreen(page), 'A key frees a block this program never had.');
    return page;
  },

  async glyphs(h) { return glyphCase(h, false); },
  async glyphs_mono(h) { return glyphCase(h, true); },

  // Glyphs a program loads beyond code page 437, each drawn pixel for pixel
  // from docs/glyphs/beyond-8x16.txt, and one no glyph set has written by the
  // page's font; characters typed come to the program as the byte that
  // shows them, or as a byte it freed, and show as typed.
  async loaded({ open, screenshot }) {
    const page = await open('/tests/browser/loaded/');
    await page.waitForFunction(() => textwin.timings.fullUpdates.length > 0);
    await page.keyboard.type('ёж');
    const cells = [['ж', 2, 2], ['ő', 3, 2], ['\u201C', 4, 2], ['ё', 2, 4], ['ж', 3, 4]];
    const bitsOf = (character) => {
      const rows = Beyond.get(character.codePointAt(0));
      if (!rows) throw new Error(`no glyph for ${character} in beyond-8x16.txt`);
      return rows;
    };
    const wanted = cells.map(([character, column, row]) => ({ character, column, row, rows: bitsOf(character) }));
    await page.waitForFunction(([column, row]) => {
      const cell = document.getElementById('screen').getContext('2d')
        .getImageData((column - 1) * 8, (row - 1) * 16, 8, 16).data;
      for (let i = 0; i < cell.length; i += 4) if (cell[i] === 0xff) return true;
      return false;
    }, [3, 4]);
    const wrong = await page.evaluate(({ wanted }) => {
      const context = document.getElementById('screen').getContext('2d');
      const wrong = [];
      for (const { character, column, row, rows } of wanted) {
        const cell = context.getImageData((column - 1) * 8, (row - 1) * 16, 8, 16).data;
        for (let y = 0; y < 16; ++y) {
          for (let x = 0; x < 8; ++x) {
            const i = (y * 8 + x) * 4;
            const pixel = cell[i] << 16 | cell[i + 1] << 8 | cell[i + 2];
            if (pixel !== (rows[y] & 0x80 >> x ? 0xffffff : 0x0000aa)) {
              wrong.push(`${character} at ${column},${row}, pixel ${x},${y}`);
              y = 16;
              break;
            }
          }
        }
      }
      // The page's font writes the Armenian letter: its cell is not its background alone.
      const font = context.getImageData(4 * 8, 16, 8, 16).data;
      let written = false;
      for (let i = 0; i < font.length; i += 4) written ||= font[i] !== 0 || font[i + 2] !== 0xaa;
      if (!written) wrong.push('the Armenian letter is not written');
      return wrong;
    }, { wanted });
    if (wrong.length > 0) throw new Error(`cells wrong: ${wrong.join('; ')}`);
    await screenshot(page, 'loaded.png');
    await page.keyboard.press('Enter');
    await page.keyboard.press('Enter');
    const end = await waitForEnd(page);
    expect('exit code', end.exitCode, 0);
    return page;
  },

  // A second's pause, three times: the paint after each.
  async pause({ open, outDir }) {
    const page = await open('/tests/browser/pause/');
    const end = await waitForEnd(page);
    expect('exit code', end.exitCode, 0);
    const painted = await page.evaluate(() => textwin.timings.paintedAt);
    expect('paints', painted.length, 4);
    const pauses = painted.slice(1).map((t, i) => t - painted[i]);
    // How long a pause takes is a measurement for the log, not a test: a
    // loaded machine may wake the page late. Ending early is a fault.
    const line = `pauses of 1000 ms took ${pauses.map((p) => p.toFixed(1)).join(', ')} ms ` +
      `(median ${median(pauses).toFixed(1)} ms)`;
    writeFileSync(join(outDir, 'pause-timings.txt'), line + '\n');
    console.log(line);
    for (const pause of pauses) {
      if (pause < 985) throw new Error(`a pause ended early: ${pause} ms`);
    }
    return page;
  },
};

// Every glyph in its cell, pixel for pixel, in the attribute it was written
// with; then the blinking character and the cursor in both their phases.
async function glyphCase({ open, screenshot }, mono) {
  const page = await open('/tests/browser/glyphs/' + (mono ? '?mono' : ''));
  await page.waitForFunction(() => textwin.timings.fullUpdates.length > 0);
  const wrong = await page.evaluate(({ glyphs, mono }) => {
    const palette = [0x000000, 0x0000aa, 0x00aa00, 0x00aaaa, 0xaa0000, 0xaa00aa, 0xaa5500, 0xaaaaaa,
                     0x555555, 0x5555ff, 0x55ff55, 0x55ffff, 0xff5555, 0xff55ff, 0xffff55, 0xffffff];
    // The attribute's look: colours, or on the monochrome adapter its renditions.
    const look = (attribute) => {
      if (!mono) return { fg: palette[attribute & 15], bg: palette[attribute >> 4 & 7], underline: false, hidden: false };
      const bits = attribute & 0x77;
      if (bits === 0) return { fg: 0, bg: 0, underline: false, hidden: true };
      if (bits === 0x70) return { fg: 0, bg: 0xaaaaaa, underline: false, hidden: false };
      return { fg: attribute & 8 ? 0xffffff : 0xaaaaaa, bg: 0, underline: bits === 1, hidden: false };
    };
    const canvas = document.getElementById('screen');
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    const at = (x, y) => {
      const i = (y * canvas.width + x) * 4;
      return data[i] << 16 | data[i + 1] << 8 | data[i + 2];
    };
    const wrong = [];
    for (let byte = 0; byte < 256; ++byte) {
      for (const [left, attribute] of [[2, 0x1f], [21, byte & 0x7f]]) {
        const column = left + byte % 16 - 1;
        const row = 2 + Math.floor(byte / 16) - 1;
        const { fg, bg, underline, hidden } = look(attribute);
        for (let y = 0; y < 16; ++y) {
          const bits = hidden ? 0 : underline && y === 15 ? 0xff : glyphs[byte][y];
          for (let x = 0; x < 8; ++x) {
            const wanted = bits & 0x80 >> x ? fg : bg;
            if (at(column * 8 + x, row * 16 + y) !== wanted) {
              wrong.push(`glyph ${byte.toString(16)} in ${attribute.toString(16)} at pixel ${x},${y}`);
              y = 16;
              break;
            }
          }
        }
      }
    }
    return wrong;
  }, { glyphs: Glyphs, mono });
  if (wrong.length > 0) throw new Error(`${wrong.length} cells wrong, first: ${wrong.slice(0, 5).join('; ')}`);

  // Sampled for a while: the blinking 'B' both shown and left out, the
  // cursor's scan lines filled and not: 12 to 15 for the start-up shape of
  // the colour adapter (6 and 7 of its 8), 12 and 13 for the monochrome
  // adapter's (11 and 12 of its 14).
  const seen = { blinkOn: false, blinkOff: false, cursorOn: false, cursorOff: false };
  const cursorLines = mono ? [12, 13] : [12, 15];
  for (let i = 0; i < 40 && !Object.values(seen).every(Boolean); ++i) {
    const screen = await readScreen(page);
    const blink = screen.cells[19][1];
    if (blink.byte === 0x42) seen.blinkOn = true;
    if (blink.byte === 0x20) seen.blinkOff = true;
    const sample = await page.evaluate(([first, last]) => {
      const context = document.getElementById('screen').getContext('2d');
      const cell = context.getImageData(9 * 8, 19 * 16, 8, 16).data;
      const colourOf = (x, y) => cell.slice((y * 8 + x) * 4, (y * 8 + x) * 4 + 3).join(',');
      let covered = true;
      for (let y = first; y <= last; ++y)
        for (let x = 0; x < 8; ++x) covered &&= colourOf(x, y) !== colourOf(0, 0);
      return covered;
    }, cursorLines);
    if (sample) seen.cursorOn = true;
    else seen.cursorOff = true;
    await page.waitForTimeout(40);
  }
  expect('blink and cursor phases seen', JSON.stringify(seen),
         JSON.stringify({ blinkOn: true, blinkOff: true, cursorOn: true, cursorOff: true }));
  if (!mono) await screenshot(page, 'glyphs.png');
  await page.keyboard.press('Enter');
  const end = await waitForEnd(page);
  expect('exit code', end.exitCode, 0);
  return page;
}

await run(cases);
