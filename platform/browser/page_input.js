// What the user types, as the PC's keystrokes: keys pressed, text typed
// into the page's hidden text input (desktop keyboards, dead keys, input
// methods and the soft keyboards of phones, which compose words and report
// their keys as keyCode 229), and the on-screen keys a touch screen lacks.
// Module.textwinInput(sent, running) starts it once the program can take
// keys: sent(timeStamp) is called after keystrokes were queued, running()
// says whether the program still takes them.
Module.textwinInput = function(sent, running) {
  var Shift = 1, Ctrl = 2, Alt = 4, Meta = 8;  // as key_map.h numbers them
  var RepeatDelayMs = 500, RepeatMs = 60;
  function element(id) { return document.getElementById(id); }
  var input = element('keys'), pad = element('pad'), fn = element('fn');
  var ctrl = null;         // the Ctrl key while it is latched
  // The input's characters while a word is composed, each with whether the
  // program had it (code page 437 has no byte for some).
  var mirror = [];
  var composing = false;
  var dead = false;  // a desktop's dead key composes: its accent alone is no keystroke

  function withString(text, use) {
    var saved = stackSave();
    try {
      return use(allocateUTF8OnStack(text));
    } finally {
      stackRestore(saved);
    }
  }

  // A key by the browser's names; a latched Ctrl is held for it, and let go
  // once a keystroke came of it.
  function key(name, code, modifiers) {
    var taken = withString(name, function(k) {
      return withString(code, function(c) {
        return _textwin_page_key(k, c, modifiers | (ctrl ? Ctrl : 0));
      });
    });
    if (taken) latch(null);
    return taken;
  }

  function latch(button) {
    if (ctrl) ctrl.classList.remove('on');
    ctrl = button;
    if (ctrl) ctrl.classList.add('on');
  }

  function type(character) {
    if (character === '\n') return key('Enter', '', 0);
    if (ctrl && /^[a-z]$/i.test(character)) return key(character, '', 0);
    return _textwin_page_text(character.codePointAt(0));
  }

  function onKey(event) {
    if (event.key === 'Dead') dead = true;
    if (!running() || event.isComposing) return;
    var modifiers = (event.shiftKey ? Shift : 0) | (event.ctrlKey ? Ctrl : 0) |
                    (event.altKey ? Alt : 0) | (event.metaKey ? Meta : 0);
    // Unidentified (keyCode 229) is a soft keyboard's: its text follows as input.
    if (!key(event.key, event.code, modifiers)) return;
    event.preventDefault();
    sent(event.timeStamp);
  }

  // The input's text against what the program has had: what was taken back
  // is rubbed out with Backspace, what is new is typed. A word being
  // composed stays in the input until it is done, so each character of it
  // reaches the program once, however often the keyboard rewrites the word.
  function onText(event) {
    if (composing && dead) return;
    var now = Array.from(input.value), same = 0;
    while (same < now.length && same < mirror.length && now[same] === mirror[same].character) ++same;
    var taken = false;
    if (running()) {
      for (var i = same; i < mirror.length; ++i)
        if (mirror[i].taken) taken = key('Backspace', '', 0) || taken;
      mirror.length = same;
      now.slice(same).forEach(function(character) {
        var typed = type(character);
        mirror.push({character: character, taken: typed});
        taken = typed || taken;
      });
    }
    if (!composing) {
      input.value = '';
      mirror = [];
    }
    if (taken) sent(event.timeStamp);
  }

  // A soft keyboard deletes with no key of its own; in an empty input that
  // deletes nothing and only this event tells of it.
  function onBeforeInput(event) {
    var deletes = {deleteContentBackward: 'Backspace', deleteContentForward: 'Delete'};
    if (input.value !== '' || !deletes[event.inputType] || !running()) return;
    event.preventDefault();
    if (key(deletes[event.inputType], '', 0)) sent(event.timeStamp);
  }

  // --- The on-screen keys ---

  // [where on the pad, label, what it is, the key's name, modifiers]
  var Pad = [
    ['Escape', 'Esc', 'Esc'], ['Tab', 'Tab', 'Tab'], ['STab', '⇤Tab', 'Shift+Tab', 'Tab', Shift],
    ['Fn', 'F1…', 'Function keys'], ['Home', 'Home', 'Home'], ['ArrowUp', '↑', 'Up'],
    ['End', 'End', 'End'], ['Ctrl', 'Ctrl', 'Ctrl'], ['CY', '^Y', 'Ctrl+Y', 'y', Ctrl],
    ['CLeft', '^←', 'Ctrl+Left', 'ArrowLeft', Ctrl], ['CRight', '^→', 'Ctrl+Right', 'ArrowRight', Ctrl],
    ['ArrowLeft', '←', 'Left'], ['ArrowDown', '↓', 'Down'], ['ArrowRight', '→', 'Right'],
    ['Type', '⌨', 'Keyboard'], ['Delete', 'Del', 'Del'], ['Backspace', '⌫', 'Backspace'],
    ['Enter', 'Enter', 'Enter'],
  ];

  function button(parent, label, name, act) {
    var b = document.createElement('button');
    b.textContent = label;
    b.setAttribute('aria-label', name);
    b.tabIndex = -1;
    b.act = act;
    parent.appendChild(b);
    return b;
  }

  function showFunctionKeys(shown) {
    pad.hidden = shown;
    fn.hidden = !shown;
  }

  Pad.forEach(function(k) {
    var name = k[3] || k[0], modifiers = k[4] || 0;
    var b = button(pad, k[1], k[2], function() {
      if (name === 'Ctrl') {
        latch(ctrl ? null : b);
      } else if (name === 'Fn') {
        showFunctionKeys(true);
      } else {
        return key(name, '', modifiers);
      }
    });
    b.style.gridArea = k[0];
    // Held, the keys that move or rub out repeat, as a keyboard's do.
    b.repeats = /Arrow|Delete|Backspace/.test(name);
    // A soft keyboard comes up only for a touch that ends; it goes down again
    // when the input lets go of the focus.
    if (name === 'Type') {
      b.act = null;
      b.addEventListener('pointerup', function() {
        if (document.activeElement === input) input.blur();
        else input.focus();
      });
    }
  });
  for (var n = 1; n <= 10; ++n) {
    button(fn, 'F' + n, 'F' + n, function(name) {
      return function() {
        showFunctionKeys(false);
        return key(name, '', 0);
      };
    }('F' + n));
  }
  button(fn, '✕', 'Back to the keys', function() { showFunctionKeys(false); });

  // Shown at first on a touch screen; a desktop has them for the asking.
  function showPad(shown) {
    showFunctionKeys(false);
    pad.hidden = !shown;
    Module.textwinFit();
  }
  var toggle = button(element('side'), 'PC keys', 'PC keys', function() { showPad(pad.hidden); });
  toggle.id = 'show';
  showPad(navigator.maxTouchPoints > 0 || matchMedia('(pointer: coarse)').matches);

  // The on-screen keys act when pressed, and never take the focus from the
  // input: the soft keyboard stays up while they are used.
  var repeat = 0;
  function release() { clearTimeout(repeat); }
  function press(event) {
    var b = event.target.closest('button');
    if (!b || !b.act) return;
    event.preventDefault();
    release();
    var again = function(delay, at) {
      if (running() && b.act()) sent(at);
      if (b.repeats) repeat = setTimeout(function() { again(RepeatMs, performance.now()); }, delay);
    };
    again(RepeatDelayMs, event.timeStamp);
  }
  var side = element('side');
  side.addEventListener('pointerdown', press);
  ['pointerup', 'pointercancel', 'pointerleave'].forEach(function(type) {
    side.addEventListener(type, release);
  });
  var keepFocus = function(event) {
    if (event.target.closest('button')) event.preventDefault();
  };
  side.addEventListener('mousedown', keepFocus);
  side.addEventListener('touchstart', keepFocus, {passive: false});

  // Keys reach the program wherever the focus is; the text input gets it
  // back first, so that what the key types arrives there.
  document.addEventListener('keydown', function(event) {
    if (document.activeElement !== input) input.focus();
    onKey(event);
  });
  input.addEventListener('beforeinput', onBeforeInput);
  input.addEventListener('input', onText);
  input.addEventListener('compositionstart', function() { composing = true; });
  input.addEventListener('compositionend', function(event) {
    composing = dead = false;
    onText(event);
  });
  element('screen').addEventListener('mousedown', function(event) {
    event.preventDefault();
    input.focus();
  });
  input.focus();
};
