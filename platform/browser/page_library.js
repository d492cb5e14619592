// The page's side of the program's devices: painting the canvas, waiting
// for keys and the clock, the time of day and the speaker. page.js sets the
// page up; these are the functions the program calls.
mergeInto(LibraryManager.library, {
  textwin_show: function(pixels, width, height, first, last, started) {
    var screen = Module.textwinScreen;
    if (screen.canvas.width !== width || screen.canvas.height !== height) {
      screen.canvas.width = width;
      screen.canvas.height = height;
      screen.image = null;
      Module.textwinFit();
    }
    // The image shares the program's memory, made again when memory grows.
    if (!screen.image || screen.image.data.buffer !== HEAPU8.buffer || screen.pixels !== pixels) {
      screen.image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4),
                                   width, height);
      screen.pixels = pixels;
    }
    screen.context.putImageData(screen.image, 0, 0, 0, first, width, last - first + 1);
    Module.textwinShown(last - first + 1 === height, performance.now() - started);
  },

  textwin_write_characters: function(cells, count, first, last) {
    var context = Module.textwinScreen.context;
    var CellWidth = 8, CellHeight = 16, Baseline = 12;
    for (var i = 0; i < count; ++i) {
      var at = (cells >> 2) + i * 4;  // FontCell: row, column, character, foreground
      var row = HEAP32[at], column = HEAP32[at + 1];
      var top = row * CellHeight, left = column * CellWidth;
      if (top < first || top > last) continue;
      var pixel = HEAPU32[at + 3];
      var character = String.fromCodePoint(HEAPU32[at + 2]);
      context.save();
      context.beginPath();
      context.rect(left, top, CellWidth, CellHeight);
      context.clip();
      context.font = CellHeight - 2 + 'px monospace';
      context.textAlign = 'center';
      context.textBaseline = 'alphabetic';
      context.fillStyle = 'rgb(' + (pixel & 0xFF) + ',' + (pixel >> 8 & 0xFF) + ',' +
                          (pixel >> 16 & 0xFF) + ')';
      // Squeezed to the cell's width where the font draws it wider.
      var width = context.measureText(character).width;
      var squeeze = width > CellWidth ? CellWidth / width : 1;
      context.translate(left + CellWidth / 2, top + Baseline);
      context.scale(squeeze, 1);
      context.fillText(character, 0, 0);
      context.restore();
    }
  },

  textwin_wait__deps: ['$Asyncify'],
  textwin_wait: function(timeoutMs) {
    return Asyncify.handleSleep(function(wakeUp) {
      var timer = 0;
      var wake = function() {
        Module.textwinWake = null;
        clearTimeout(timer);
        wakeUp();
      };
      if (timeoutMs >= 0) timer = setTimeout(function() { Module.textwinResume(wake); }, timeoutMs);
      Module.textwinWake = wake;
    });
  },

  textwin_local_milliseconds: function() {
    var now = new Date();
    return ((now.getHours() * 60 + now.getMinutes()) * 60 + now.getSeconds()) * 1000 +
           now.getMilliseconds();
  },

  textwin_beep__deps: ['textwin_tone'],
  textwin_beep: function(hertz, milliseconds) {
    _textwin_tone(hertz);
    setTimeout(function() { _textwin_tone(0); }, milliseconds);
  },
  textwin_tone: function(hertz) {
    var speaker = Module.textwinSpeaker;
    var now = performance.now();
    if (speaker.oscillator) {
      // The tone lasts on the audio clock as long as the program held it on
      // its own, however late the page hears of its end.
      speaker.oscillator.stop(speaker.startedAt + (now - speaker.startedNow) / 1000);
      speaker.oscillator = null;
    }
    if (hertz === 0) return;
    if (!speaker.context) {
      if (typeof AudioContext === 'undefined') return;
      speaker.context = new AudioContext();
    }
    var context = speaker.context;
    // A page may start sound only after the user has touched it; keys do.
    if (context instanceof AudioContext && context.state === 'suspended') context.resume();
    var oscillator = context.createOscillator();
    var gain = context.createGain();
    oscillator.type = 'square';
    oscillator.frequency.value = hertz;
    gain.gain.value = 0.05;
    oscillator.connect(gain).connect(context.destination);
    speaker.startedAt = context.currentTime;
    speaker.startedNow = now;
    oscillator.start(speaker.startedAt);
    speaker.oscillator = oscillator;
  },
});
