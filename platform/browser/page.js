// The page around the program: the canvas sized to the window, keys and typed
// text sent to the program, main started with the address's query as its
// command line, and the end shown with its exit code. The program's output
// and any fatal report go to the text below the screen.
// window.textwin tells tests what happened: the state ('running', 'ended',
// 'failed'), the exit code, and the timing log: script time of each paint
// (full-screen ones apart), when each paint was, and the time from a key to
// the paint that followed it and to the frame that shows it.
(function() {
  var page = {
    state: 'loading',
    exitCode: null,
    error: null,
    timings: {keyToScreen: [], keyToFrame: [], fullUpdates: [], updates: [], paintedAt: []},
  };
  window.textwin = page;
  var keyTime = null;  // when the key last sent arrived, until the screen shows it

  function element(id) { return document.getElementById(id); }

  function status(text) { element('status').textContent = text; }

  function log(text) {
    var output = element('output');
    output.hidden = false;
    output.textContent += text + '\n';
  }

  Module.print = log;
  Module.printErr = log;
  Module.textwinSpeaker = {};

  // The command line: ?rows=50&mono is --rows 50 --mono; a name written
  // as an option already (?--help, ?-h) stays as it is.
  var query = new URLSearchParams(location.search);
  var args = [];
  query.forEach(function(value, name) {
    args.push(name.charAt(0) === '-' ? name : '--' + name);
    if (value !== '') args.push(value);
  });

  Module.textwinFit = function() {
    var canvas = element('screen');
    var room = Math.min((window.innerWidth - 16) / canvas.width,
                        (window.innerHeight - 72) / canvas.height);
    // Whole multiples keep every pixel square and sharp; a screen too tall
    // for the window is scaled down smoothly instead.
    var scale = room >= 1 ? Math.floor(room) : room;
    canvas.style.imageRendering = scale >= 1 ? 'pixelated' : 'auto';
    canvas.style.width = canvas.width * scale + 'px';
    canvas.style.height = canvas.height * scale + 'px';
  };
  window.addEventListener('resize', function() { Module.textwinFit(); });

  Module.textwinShown = function(full, milliseconds) {
    (full ? page.timings.fullUpdates : page.timings.updates).push(milliseconds);
    page.timings.paintedAt.push(performance.now());
    if (keyTime !== null) {
      var pressed = keyTime;
      page.timings.keyToScreen.push(performance.now() - pressed);
      // The frame that shows the paint begins with the next animation frame.
      requestAnimationFrame(function() { page.timings.keyToFrame.push(performance.now() - pressed); });
      keyTime = null;
    }
  };

  function ended(code) {
    if (page.state !== 'running') return;
    page.state = 'ended';
    page.exitCode = code;
    status('The program has ended with exit code ' + code + '.');
  }

  function failed(error) {
    if (error instanceof ExitStatus) return ended(error.status);
    if (page.state === 'failed') return;
    page.state = 'failed';
    // abort() from the program comes without a reason of its own.
    page.error = error ? String(error) : 'it aborted.';
    status('The program has stopped: ' + page.error);
  }

  Module.onExit = ended;
  Module.onAbort = failed;

  // Runs the program on from where it waits, in this event's turn, so that
  // what it paints shows with the next frame.
  Module.textwinResume = function(wake) {
    try {
      wake();
    } catch (error) {
      failed(error);
    }
  };

  function wakeProgram() {
    if (Module.textwinWake) Module.textwinResume(Module.textwinWake);
  }

  function withString(text, use) {
    var saved = stackSave();
    try {
      return use(allocateUTF8OnStack(text));
    } finally {
      stackRestore(saved);
    }
  }

  function onKey(event) {
    if (page.state !== 'running' || event.isComposing) return;
    // The modifiers' bits as key_map.h numbers them.
    var modifiers = (event.shiftKey ? 1 : 0) | (event.ctrlKey ? 2 : 0) | (event.altKey ? 4 : 0) |
                    (event.metaKey ? 8 : 0);
    var taken = withString(event.key, function(key) {
      return withString(event.code, function(code) {
        return _textwin_page_key(key, code, modifiers);
      });
    });
    if (!taken) return;  // the browser's, or a character that comes as text
    event.preventDefault();
    keyTime = event.timeStamp;
    wakeProgram();
  }

  // Typed characters, accented and composed ones too, arrive as text.
  function onText(event) {
    if (event.isComposing) return;
    var input = element('keys');
    var text = input.value;
    input.value = '';
    if (page.state !== 'running') return;
    var sent = false;
    for (var character of text) sent = _textwin_page_text(character.codePointAt(0)) || sent;
    if (!sent) return;
    keyTime = event.timeStamp;
    wakeProgram();
  }

  // Closing the tab (Ctrl+W is the browser's) while the program runs asks first.
  window.addEventListener('beforeunload', function(event) {
    if (page.state !== 'running') return;
    event.preventDefault();
    event.returnValue = '';
  });

  // A full-screen update timed, for the tests' timing log.
  page.repaint = function() {
    var started = performance.now();
    _textwin_page_repaint();
    return performance.now() - started;
  };

  Module.onRuntimeInitialized = function() {
    var screen = element('screen');
    Module.textwinScreen = {canvas: screen, context: screen.getContext('2d'), image: null};
    var input = element('keys');
    // Keys reach the program wherever the focus is; the text input gets it
    // back first, so that what the key types arrives there.
    document.addEventListener('keydown', function(event) {
      if (document.activeElement !== input) input.focus();
      onKey(event);
    });
    input.addEventListener('input', onText);
    input.addEventListener('compositionend', onText);
    var focus = function() { input.focus(); };
    screen.addEventListener('mousedown', function(event) {
      event.preventDefault();
      focus();
    });
    focus();
    var rows = Number(query.get('rows'));
    _textwin_page_power_on(rows, query.has('mono') ? 1 : 0);
    page.state = 'running';
    status('Running: type into the screen. Click it if keys do not arrive.');
    try {
      var code = callMain(args);
      // A program that has waited is suspended in its wait, and main's
      // return comes later: the page then ends the program itself.
      if (Asyncify.currData) {
        Asyncify.whenDone().then(function(code) {
          try {
            _textwin_page_end(code);
          } catch (error) {
            failed(error);
          }
        }, failed);
      } else if (page.state === 'running') {
        ended(code);
      }
    } catch (error) {
      failed(error);
    }
  };
})();
