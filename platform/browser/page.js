// The page around the program: the canvas sized to the window (the
// on-screen keys beside or below it), the keys and text of page_input.js
// sent to the program, main started with the address's query as its
// command line, and the end shown with its exit code. The program's output
// and any fatal report go to the text below the screen.
// window.textwin tells tests what happened: the state ('running', 'ended',
// 'failed'), the exit code, the speaker, and the timing log: script time of
// each paint (full-screen ones apart), when each paint was, and the time
// from a key (its event's time stamp, and the page's handling of it) to the
// paint that followed it and to the frame that shows it.
(function() {
  var page = {
    state: 'loading',
    exitCode: null,
    error: null,
    timings: {keyToScreen: [], handledToScreen: [], keyToFrame: [], fullUpdates: [], updates: [],
              paintedAt: []},
  };
  window.textwin = page;
  var keyTime = null;  // when the key last sent arrived, until the screen shows it
  var handledTime = 0;  // when the page had it
  var Margins = 8;     // around the screen, in CSS pixels

  function element(id) { return document.getElementById(id); }

  function status(text) { element('status').textContent = text; }

  function log(text) {
    var output = element('output');
    output.hidden = false;
    output.textContent += text + '\n';
  }

  Module.print = log;
  Module.printErr = log;
  // The speaker's Web Audio context is made at the first tone; tests may
  // put one of their own in its place.
  page.speaker = Module.textwinSpeaker = {};

  // The command line: ?rows=50&mono is --rows 50 --mono; a name written
  // as an option already (?--help, ?-h) stays as it is.
  var query = new URLSearchParams(location.search);
  var args = [];
  query.forEach(function(value, name) {
    args.push(name.charAt(0) === '-' ? name : '--' + name);
    if (value !== '') args.push(value);
  });

  // The screen as large as the window allows, with the on-screen keys and
  // the status below it or, where that leaves it larger (a phone held
  // sideways), beside it.
  Module.textwinFit = function() {
    var canvas = element('screen'), box = element('page'), side = element('side');
    var best = null;
    [false, true].forEach(function(beside) {
      box.classList.toggle('beside', beside);
      var width = document.documentElement.clientWidth - Margins - (beside ? side.offsetWidth : 0);
      var height = document.documentElement.clientHeight - Margins - (beside ? 0 : side.offsetHeight);
      var room = Math.min(width / canvas.width, height / canvas.height);
      if (!best || room > best.room) best = {beside: beside, room: room};
    });
    box.classList.toggle('beside', best.beside);
    // Where the room has a CSS pixel for each of the screen's, whole pixels
    // keep them square and sharp: whole device pixels, or whole CSS pixels
    // where those are larger (a device with 2.625 to a CSS pixel). A
    // smaller room is filled, smoothly.
    var room = best.room, ratio = window.devicePixelRatio || 1;
    var scale = room >= 1 ? Math.max(Math.floor(room * ratio) / ratio, Math.floor(room)) : room;
    canvas.style.imageRendering = room >= 1 ? 'pixelated' : 'auto';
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
      page.timings.handledToScreen.push(performance.now() - handledTime);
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
    Module.textwinInput(function(timeStamp) {
      keyTime = timeStamp;
      handledTime = performance.now();
      wakeProgram();
    }, function() { return page.state === 'running'; });
    var rows = Number(query.get('rows'));
    _textwin_page_power_on(rows, query.has('mono') ? 1 : 0);
    page.state = 'running';
    status('Running: type into the screen; tap or click it for the keyboard.');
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
