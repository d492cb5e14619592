// The pages on a phone, in Debian's chromium's emulation of one (a touch
// screen, 400x800 held upright or 800x400 sideways): the on-screen keys
// tapped, text typed as soft keyboards send it (keyCode 229, composed words),
// the screen's size on the page; and the speaker's tone.
//   node touch_test.mjs <case> <browser build folder> <folder for screenshots and logs>
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { run } from './harness.mjs';
import { expect, expectOn, median, readScreen, waitForEnd, waitForText } from './screen_reader.mjs';

const Upright = { width: 400, height: 800 };
const Sideways = { width: 800, height: 400 };
const phone = (viewport) => ({ viewport, isMobile: true, hasTouch: true, deviceScaleFactor: 2 });
const ThumbPx = 44;     // the smallest target a thumb hits reliably
const Columns = 80;

// --- A soft keyboard ---

async function devtools(page) {
  page.devtools ??= await page.context().newCDPSession(page);
  return page.devtools;
}

// A key of a soft keyboard: keyCode 229, no key name; with `commands`, the
// editing it does in the input (an empty input's Backspace).
async function softKey(page, commands = []) {
  const session = await devtools(page);
  await session.send('Input.dispatchKeyEvent',
                     { type: 'rawKeyDown', key: 'Unidentified', windowsVirtualKeyCode: 229, commands });
  await session.send('Input.dispatchKeyEvent', { type: 'keyUp', key: 'Unidentified', windowsVirtualKeyCode: 229 });
}

// Text as a phone's keyboard types it: each word composed a letter at a
// time, each letter a 229 key, the word committed whole; blanks typed alone.
async function softType(page, text) {
  const session = await devtools(page);
  for (const word of text.split(/( )/)) {
    if (word === '') continue;
    let composed = '';
    for (const character of word) {
      composed += character;
      await softKey(page);
      if (word !== ' ')
        await session.send('Input.imeSetComposition',
                           { text: composed, selectionStart: composed.length, selectionEnd: composed.length });
    }
    await session.send('Input.insertText', { text: word });
  }
}

// A word the keyboard rewrites while it is composed: what it takes back
// reaches the program as Backspace.
async function softRewrite(page, steps) {
  const session = await devtools(page);
  for (const text of steps) {
    await softKey(page);
    await session.send('Input.imeSetComposition', { text, selectionStart: text.length, selectionEnd: text.length });
  }
  await session.send('Input.insertText', { text: steps[steps.length - 1] });
}

// An on-screen key, by the name it gives to screen readers.
async function tap(page, name) {
  await page.getByRole('button', { name, exact: true }).tap();
}

// --- What the page shows ---

async function layout(page) {
  return page.evaluate(() => {
    const box = (element) => {
      const r = element.getBoundingClientRect();
      return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height };
    };
    // The on-screen keys shown.
    const keys = [...document.querySelectorAll('#pad button')].map(box).filter((k) => k.width > 0);
    return {
      width: document.documentElement.clientWidth,
      height: document.documentElement.clientHeight,
      screen: box(document.getElementById('screen')),
      side: box(document.getElementById('side')),
      keys,
      focus: document.activeElement && document.activeElement.id,
    };
  });
}

function expectWholeScreenShown(what, shown) {
  const s = shown.screen;
  if (s.left < 0 || s.top < 0 || s.right > shown.width || s.bottom > shown.height)
    throw new Error(`${what}: the screen is cut off: ${JSON.stringify(s)} in ${shown.width}x${shown.height}`);
  // Every key on the page and thumb-sized.
  for (const key of shown.keys) {
    if (key.width < ThumbPx || key.height < ThumbPx || key.right > shown.width || key.left < 0)
      throw new Error(`${what}: a key of ${key.width}x${key.height} at ${key.left},${key.top}`);
  }
}

// The keystrokes the keys page shows, as it writes them: scan code and character in hex.
async function keystrokes(page, count) {
  const until = Date.now() + 10000;
  for (;;) {
    const screen = await readScreen(page);
    const shown = screen.all().split('\n').slice(1).join(' ').trim().split(/ +/).filter((k) => k !== '');
    if (shown.length >= count || Date.now() > until) return shown;
    await page.waitForTimeout(30);
  }
}

// --- The cases ---

const cases = {
  // Each on-screen key sends its keystroke once, the function keys and the
  // Ctrl latch too; text from a soft keyboard arrives once as code page 437,
  // its Backspace included; and the focus never leaves the input.
  async phone_keys({ open }) {
    const page = await open('/tests/browser/keys/', phone(Upright));
    await waitForText(page, 'Keystrokes:');
    const shown = await layout(page);
    expectWholeScreenShown('upright', shown);
    if (shown.keys.length < 18) throw new Error(`${shown.keys.length} on-screen keys`);
    await page.locator('#screen').tap();
    const table = [
      // [what is done, the keystrokes that come of it]
      [() => tap(page, 'Esc'), ['011B']],
      [() => tap(page, 'Tab'), ['0F09']],
      [() => tap(page, 'Shift+Tab'), ['0F00']],
      [() => tap(page, 'Up'), ['4800']],
      [() => tap(page, 'Down'), ['5000']],
      [() => tap(page, 'Left'), ['4B00']],
      [() => tap(page, 'Right'), ['4D00']],
      [() => tap(page, 'Home'), ['4700']],
      [() => tap(page, 'End'), ['4F00']],
      [() => tap(page, 'Del'), ['5300']],
      [() => tap(page, 'Backspace'), ['0E08']],
      [() => tap(page, 'Enter'), ['1C0D']],
      [() => tap(page, 'Ctrl+Left'), ['7300']],
      [() => tap(page, 'Ctrl+Right'), ['7400']],
      [() => tap(page, 'Ctrl+Y'), ['0019']],
      [async () => { await tap(page, 'Function keys'); await tap(page, 'F1'); }, ['3B00']],
      [async () => { await tap(page, 'Function keys'); await tap(page, 'F10'); }, ['4400']],
      // Ctrl held for the next key only, a typed letter or an on-screen key.
      [async () => { await tap(page, 'Ctrl'); await softType(page, 'c'); await softType(page, 'c'); }, ['0003', '0063']],
      [async () => { await tap(page, 'Ctrl'); await tap(page, 'Ctrl'); await softType(page, 'c'); }, ['0063']],
      [async () => { await tap(page, 'Ctrl'); await tap(page, 'Function keys'); await tap(page, 'F2'); }, ['5F00']],
      // Composed words: every letter once, accented ones as code page 437.
      [() => softType(page, 'é ü'), ['0082', '0020', '0081']],
      [() => softRewrite(page, ['n', 'no', 'n', 'ñ']), ['006E', '006F', '0E08', '0E08', '00A4']],
      // The soft keyboard's Backspace in an empty input.
      [() => softKey(page, ['deleteBackward']), ['0E08']],
      [() => softType(page, '€'), []],  // no such byte: nothing typed
    ];
    let before = 0;
    for (const [act, wanted] of table) {
      await act();
      // A mark after each row's keys shows where they end.
      await softType(page, '.');
      const got = await keystrokes(page, before + wanted.length + 1);
      expect(`keystrokes after ${act}`, got.slice(before).join(' '), [...wanted, '002E'].join(' '));
      before = got.length;
      expect('focus', (await layout(page)).focus, 'keys');
    }
    // The keyboard key lets the phone's keyboard go, and brings it back.
    await tap(page, 'Keyboard');
    expect('focus after the keyboard key', (await layout(page)).focus, '');
    await tap(page, 'Keyboard');
    expect('focus after the keyboard key again', (await layout(page)).focus, 'keys');
    // Held, an arrow repeats.
    const arrow = page.getByRole('button', { name: 'Left', exact: true });
    const at = await arrow.boundingBox();
    await page.mouse.move(at.x + at.width / 2, at.y + at.height / 2);
    await page.mouse.down();
    await page.waitForTimeout(900);
    await page.mouse.up();
    const held = (await keystrokes(page, before + 2)).slice(before);
    if (held.length < 2 || held.some((k) => k !== '4B00')) throw new Error(`held Left: ${held.join(' ')}`);
    return page;
  },

  // The screen's size on the page: whole pixels where there is a CSS pixel
  // for each of the screen's, filled smoothly below that.
  async screen_sizes({ open }) {
    const table = [
      // [what, the device, the screen's CSS width (or 'room', all the room
      // there is beside or below the keys), its rendering]
      ['desktop', { viewport: { width: 1280, height: 900 } }, 640, 'pixelated'],
      ['desktop, 2 device pixels a CSS pixel', { viewport: { width: 1280, height: 900 }, deviceScaleFactor: 2 },
       960, 'pixelated'],
      ['phone sideways, 2.625 device pixels a CSS pixel',
       { ...phone({ width: 915, height: 412 }), deviceScaleFactor: 2.625 }, 640, 'pixelated'],
      ['phone upright, 3 device pixels a CSS pixel', { ...phone(Upright), deviceScaleFactor: 3 }, 'room', 'auto'],
      ['phone sideways', phone(Sideways), 'room', 'auto'],
    ];
    let page;
    for (const [what, device, width, rendering] of table) {
      page = await open('/tests/browser/keys/', device);
      await waitForText(page, 'Keystrokes:');
      const shown = await layout(page);
      expectWholeScreenShown(what, shown);
      const got = await page.evaluate(() => document.getElementById('screen').style.imageRendering);
      expect(`${what}: rendering`, got, rendering);
      // Filled, the room leaves no more than the screen's margins across or
      // down, the keys beside or below it aside.
      const margins = 8, beside = shown.side.top < shown.screen.bottom;
      const room = shown.screen.width + margins + (beside ? shown.side.width : 0) >= shown.width - 0.5 ||
        shown.screen.height + margins + (beside ? 0 : shown.side.height) >= shown.height - 0.5;
      if (width === 'room' ? !room : Math.abs(shown.screen.width - width) > 0.5)
        throw new Error(`${what}: the screen is ${shown.screen.width} CSS px wide, expected ${width}`);
      if (page.problems.length > 0) break;
      await page.context().close();
    }
    return page;
  },

  // On a desktop the keys are there for the asking.
  async desktop_keys({ open }) {
    const page = await open('/tests/browser/keys/');
    await waitForText(page, 'Keystrokes:');
    expect('keys shown', (await layout(page)).keys.length, 0);
    await page.getByRole('button', { name: 'PC keys', exact: true }).click();
    await page.getByRole('button', { name: 'Esc', exact: true }).click();
    await page.keyboard.type('a');
    // A dead key's accent is composed with the next letter: only the accented
    // letter arrives.
    const session = await devtools(page);
    await session.send('Input.dispatchKeyEvent', { type: 'rawKeyDown', key: 'Dead', code: 'BracketRight' });
    await session.send('Input.imeSetComposition', { text: '^', selectionStart: 1, selectionEnd: 1 });
    await session.send('Input.dispatchKeyEvent', { type: 'keyUp', key: 'Dead', code: 'BracketRight' });
    await session.send('Input.insertText', { text: 'ê' });
    await page.keyboard.type('b');
    expect('keystrokes', (await keystrokes(page, 4)).join(' '), '011B 0061 0088 0062');
    expect('focus', (await layout(page)).focus, 'keys');
    return page;
  },

  // The whole tour on a phone held upright, with taps and a soft keyboard's
  // text only; the screen across the whole width.
  async phone_tour({ open, screenshot, outDir }) {
    const page = await open('/examples/demo/', phone(Upright));
    let screen = await waitForText(page, 'Press Enter to begin, Esc to leave:');
    const shown = await layout(page);
    expectWholeScreenShown('upright', shown);
    if (shown.screen.width < 0.95 * shown.width)
      throw new Error(`the screen is ${shown.screen.width} of ${shown.width} px wide`);
    await page.locator('#screen').tap();
    await tap(page, 'Enter');
    await waitForText(page, 'Enter moves on, Esc cancels.');
    await softType(page, 'ada lovelace');
    await tap(page, 'Enter');
    await softType(page, 'x9y');
    await tap(page, 'Enter');
    // The comment: cleared, typed with accents, edited with the PC's keys.
    await tap(page, 'Ctrl+Y');
    await softType(page, 'cafe');
    await tap(page, 'Backspace');
    await softType(page, 'é');
    await tap(page, 'Home');
    await softType(page, 'ö ');
    await tap(page, 'End');
    await softType(page, ' ä');
    await tap(page, 'Left');
    await tap(page, 'Left');
    await tap(page, 'Del');
    await tap(page, 'Ctrl+Left');
    await softType(page, 'x');
    screen = await waitForText(page, '[ö xcaféä');
    expectOn(screen, '[Ada Lovelace');
    expectOn(screen, '[X9Y   ]');
    await screenshot(page, 'phone.png', '#page');
    await tap(page, 'Enter');
    screen = await waitForText(page, 'You entered:');
    expectOn(screen, 'Name     Ada Lovelace  (12 characters)');
    expectOn(screen, 'Comment  ö xcaféä  (8 characters)');
    await tap(page, 'Enter');
    await waitForText(page, 'Nine windows are open, as many');
    await tap(page, 'Enter');
    await waitForText(page, 'That was the tour.');
    const timings = await page.evaluate(() => textwin.timings);
    await tap(page, 'Enter');
    const end = await waitForEnd(page);
    expect('exit code', end.exitCode, 0);
    // From the event's time stamp, which counts the browser's own delivery of
    // a touch (held for the next frame), and from the page's handler.
    const summary = (values) =>
      `median ${median(values).toFixed(2)} ms, max ${Math.max(...values).toFixed(2)} ms`;
    const line = `phone, ${timings.keyToScreen.length} taps and texts to the screen: ` +
      `${summary(timings.keyToScreen)} from the event, ${summary(timings.handledToScreen)} ` +
      `from the handler; to the next animation frame: median ${median(timings.keyToFrame).toFixed(2)} ms`;
    writeFileSync(join(outDir, 'phone-timings.txt'), line + '\n');
    console.log(line);
    return page;
  },

  // Sideways: the screen beside the keys, large enough to read; the form
  // left with Esc, a tenth window, and its report below the screen.
  async phone_tenth({ open, screenshot }) {
    const page = await open('/examples/demo/', phone(Sideways));
    await waitForText(page, 'Press Enter to begin');
    const shown = await layout(page);
    expectWholeScreenShown('sideways', shown);
    const cell = shown.screen.width / Columns;
    if (cell < 7) throw new Error(`a cell is ${cell} CSS px wide`);
    await tap(page, 'Enter');
    await waitForText(page, 'Enter moves on, Esc cancels.');
    await softType(page, 'ada');
    await tap(page, 'Esc');
    await waitForText(page, 'You cancelled the form with Esc.');
    await tap(page, 'Enter');
    await waitForText(page, 'Nine windows are open');
    await softType(page, 't');
    const end = await waitForEnd(page);
    expect('exit code', end.exitCode, 9);
    expect('report below the screen', end.output,
           'textwin: the program ended with exit code 9; the screen read: OpenWindow virhe. OpenWindowInd = 10\n');
    const output = await page.locator('#output').boundingBox();
    if (!output || output.y < shown.screen.bottom) throw new Error(`the output area at ${JSON.stringify(output)}`);
    await screenshot(page, 'phone-sideways.png', '#page');
    return page;
  },

  // The full field's beep, rendered: 200 Hz for 200 ms. The page's clock is
  // Playwright's, stopped and moved on by hand, so that the length is the
  // program's and not that of a busy machine's timers; the tone goes into an
  // offline audio context the test renders.
  async tone({ open }) {
    const page = await open('/examples/form/', undefined, (p) => p.clock.install());
    await waitForText(page, 'Enter moves on, Esc cancels.');
    await page.keyboard.type('a');
    await page.keyboard.press('Enter');
    await page.keyboard.type('abcdef');
    await waitForText(page, '[ABCDEF]');
    await page.evaluate(() => { textwin.speaker.context = new OfflineAudioContext(1, 48000, 48000); });
    // Halfway through a hundredth: the beep starts at the key and ends at the
    // clock's step 200 ms after the first one it sees, 205 ms on.
    const now = await page.evaluate(() => Date.now());
    await page.clock.pauseAt(Math.ceil(now / 10) * 10 + 1005);
    await page.keyboard.press('g');
    await page.clock.runFor(1000);
    const heard = await page.evaluate(async () => {
      const rendered = await textwin.speaker.context.startRendering();
      const samples = rendered.getChannelData(0);
      let first = -1, last = -1;
      for (let i = 0; i < samples.length; ++i) {
        if (Math.abs(samples[i]) < 1e-3) continue;
        if (first < 0) first = i;
        last = i;
      }
      // The wave's rises through zero, between samples where it crosses.
      const rises = [];
      for (let i = first + 1; i <= last; ++i) {
        if (samples[i - 1] < 0 && samples[i] >= 0) rises.push(i - samples[i] / (samples[i] - samples[i - 1]));
      }
      const periods = (rises[rises.length - 1] - rises[0]) / rendered.sampleRate;
      return { ms: (last - first + 1) / rendered.sampleRate * 1000, hertz: (rises.length - 1) / periods };
    });
    console.log(`tone: ${heard.hertz.toFixed(1)} Hz for ${heard.ms.toFixed(1)} ms`);
    if (Math.abs(heard.hertz - 200) > 200 * 0.01) throw new Error(`the tone at ${heard.hertz} Hz`);
    if (Math.abs(heard.ms - 200) > 200 * 0.04) throw new Error(`the tone for ${heard.ms} ms`);
    await page.clock.resume();
    return page;
  },
};

await run(cases);
