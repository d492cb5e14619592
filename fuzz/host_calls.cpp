// Host-call fuzzer: the input is a machine (video mode and rows) and then a
// sequence of toolkit calls with arbitrary 8-bit (and 16-bit) arguments, in
// and out of the callers' contract. Misuse of the window stacks is left out,
// since it ends the program by design.
//
// Memory outside the machine is watched by the emulated PC itself (any access
// outside a heap block, or to a segment that holds nothing, aborts) and by
// AddressSanitizer. After every call the heap must hold exactly one block per
// saved area. And whenever a host that keeps to the contract has opened
// windows and closed them all again, the screen, the console window, the
// cursor, the colours (blink aside) and the heap must be as they were.
//
//   cmake --preset fuzz && cmake --build --preset fuzz
//   mkdir -p build-fuzz/corpus/host_calls
//   ./build-fuzz/fuzz/fuzz_host_calls build-fuzz/corpus/host_calls fuzz/corpus/host_calls
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <platform/emulated/emulated_pc.h>
#include <textwin/textwin.h>

namespace {

using namespace textwin;

// The input, read front to back; past its end every read gives 0.
class Input {
 public:
  Input(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool More() const { return at_ < size_; }
  uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
  int16_t Word() {
    const uint8_t low = Byte();
    return static_cast<int16_t>(Byte() << 8 | low);
  }
  // A length byte and that many bytes.
  Text TextArg() {
    Text text;
    for (uint8_t length = Byte(); length > 0 && More(); --length)
      text.Append(Byte());
    return text;
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "host-call fuzzer: %s\n", what);
  std::abort();
}

void Expect(bool ok, const char* what) {
  if (!ok) Fail(what);
}

int machineRows;

// What a balanced stretch of windows must give back.
struct Snapshot {
  std::vector<uint16_t> cells;
  WindowWords window;
  int cursorColumn, cursorRow;
  uint8_t attr;
  size_t liveBlocks, liveBytes;
};

Snapshot Take() {
  Snapshot s;
  for (int row = 1; row <= machineRows; ++row) {
    for (int column = 1; column <= ScreenColumns; ++column)
      s.cells.push_back(emulated::AttrAt(column, row) << 8 | emulated::CharAt(column, row));
  }
  s.window = ConsoleWindow;
  s.cursorColumn = emulated::CursorScreenColumn();
  s.cursorRow = emulated::CursorScreenRow();
  s.attr = CurrentAttr;
  s.liveBlocks = emulated::LiveBlocks();
  s.liveBytes = emulated::LiveBytes();
  return s;
}

void ExpectGivenBack(const Snapshot& before) {
  const Snapshot now = Take();
  Expect(now.cells == before.cells, "the windows did not give the screen back");
  Expect(now.window.UpperLeft == before.window.UpperLeft &&
             now.window.LowerRight == before.window.LowerRight,
         "the windows did not give the console window back");
  Expect(now.cursorColumn == before.cursorColumn && now.cursorRow == before.cursorRow,
         "the windows did not give the cursor back");
  Expect(now.attr == (before.attr & 0x7F), "the windows did not give the colours back");
  Expect(now.liveBlocks == before.liveBlocks && now.liveBytes == before.liveBytes,
         "the windows did not give the heap back");
}

// The host's state as this fuzzer tracks it.
struct Host {
  bool savedDirectly = false;  // SaveArea or RestoreArea called by the host
  // A stretch of windows from depth 0 back to depth 0, and whether the host
  // kept to the contract all through it.
  bool inStretch = false;
  bool kept = false;
  Snapshot before;
};

bool CursorInsideWindow() {
  const int column = emulated::CursorScreenColumn(), row = emulated::CursorScreenRow();
  return column >= WindowLeft() && column <= WindowRight() && row >= WindowTop() &&
         row <= WindowBottom();
}

// The contract of OpenWindow: a box of at least 5 by 3 on the screen, with
// InitScreen having seen the whole screen.
bool OpenKeepsContract(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom) {
  return ScreenRows == machineRows && left >= 1 && right <= ScreenColumns && right >= left + 4 &&
         top >= 1 && bottom <= ScreenRows && bottom >= top + 2;
}

// Keys for the line editor, Enter last so that it never waits for more.
void QueueKeys(Input& in) {
  for (uint8_t count = in.Byte(); count > 0 && in.More(); --count) {
    const uint8_t ch = in.Byte();
    const uint8_t scan = ch == ExtendedKey ? in.Byte() : 0;
    emulated::PushKey(ch, scan);
  }
  emulated::PushKey(EnterKey);
}

// One call. Returns false when it may have put something on the screen
// outside the console window or broken the two stacks' pairing.
bool Call(Input& in, Host& host) {
  switch (in.Byte() % 40) {
    // --- Inside the console window ---
    case 0: {
      const uint8_t column = in.Byte(), row = in.Byte();
      WriteAt(column, row, in.TextArg());
      return true;
    }
    case 1:
      WriteText(in.TextArg());
      return true;
    case 2:
      WriteChar(in.Byte());
      return true;
    case 3: {
      const uint16_t high = static_cast<uint16_t>(in.Word());
      const uint16_t low = static_cast<uint16_t>(in.Word());
      WriteNumber(static_cast<int32_t>(static_cast<uint32_t>(high) << 16 | low));
      return true;
    }
    case 4:
      NewLine();
      return true;
    case 5:
      ClearWindow();
      return true;
    case 6:
      ClearToLineEnd();
      return true;
    case 7: {
      const uint8_t column = in.Byte(), row = in.Byte();
      MoveCursor(column, row);
      return true;
    }
    case 8:
      SetTextColour(in.Byte());
      return true;
    case 9:
      SetBackground(in.Byte());
      return true;
    case 10:
      CurrentAttr = in.Byte();
      return true;
    case 11:
      HideCursor();
      return true;
    case 12:
      ShowCursor();
      return true;
    case 13:
      SaveCursorShape();
      return true;
    case 14: {
      const uint8_t column = in.Byte(), row = in.Byte(), mode = in.Byte();
      const int16_t maxLen = in.Word();
      Text text = in.TextArg();
      QueueKeys(in);
      uint8_t key = 0;
      EditLine(column, row, text, maxLen, mode, key);
      Expect(key == EnterKey || key == EscKey, "EditLine ended on neither Enter nor Esc");
      return true;
    }
    case 15: {
      Text text = in.TextArg();
      int16_t pos = in.Word(), len = in.Word();
      const uint8_t ch = in.Byte();
      const int16_t maxLen = in.Word();
      EditCharKey(ch, maxLen, pos, len, text);
      return true;
    }
    case 16: {
      Text text = in.TextArg();
      int16_t pos = in.Word(), len = in.Word();
      const uint8_t scan = in.Byte();
      const int16_t maxLen = in.Word();
      EditExtendedKey(scan, maxLen, pos, len, text);
      return true;
    }
    case 17: {
      Text text = in.TextArg();
      TrimSpaces(text);
      Expect(text.Empty() || (text[1] != Blank && text[text.Length()] != Blank),
             "TrimSpaces left a blank at an end");
      return true;
    }
    case 18: {
      const Text text = IntToStr(in.Word());
      Expect(text.Length() >= 1 && text.Length() <= 6, "IntToStr gave a strange length");
      return true;
    }
    case 19:
      ClockDelay(static_cast<uint16_t>(in.Word()));
      return true;
    case 20: {
      const uint8_t ch = in.Byte(), scan = in.Byte();
      emulated::PushKey(ch, scan);
      // The BIOS takes keys only an enhanced keyboard has out of its buffer
      // unreported; one more key, so that the host does not wait for ever.
      // Keys left over are typed ahead for later reads.
      emulated::PushKey('k');
      // A key without a character is two reads, as a host makes them: the
      // scan code left unread would meet the next reader as a character.
      if (ReadKey() == ExtendedKey) ReadKey();
      return true;
    }
    case 21:
      StartTone(static_cast<uint16_t>(in.Word()));
      return true;
    case 22:
      StopTone();
      return true;
    case 23: {
      const uint8_t slot = in.Byte() % (ColourSlots + 1);
      ColourScheme[slot] = in.Byte();
      return true;
    }
    case 24: {
      // Text's own editing, at arbitrary positions.
      Text text = in.TextArg();
      const uint8_t position = in.Byte(), ch = in.Byte();
      switch (in.Byte() % 4) {
        case 0:
          text.Set(position, ch);
          break;
        case 1:
          text.Insert(position, ch);
          break;
        case 2:
          text.Delete(position, ch);
          break;
        default:
          text.Truncate(position);
          break;
      }
      return true;
    }

    // --- Windows, in and out of contract ---
    case 25:
    case 26:
    case 27: {
      const uint8_t left = in.Byte(), top = in.Byte(), right = in.Byte(), bottom = in.Byte();
      const uint8_t fg = in.Byte(), bg = in.Byte();
      if (OpenWindowCount() >= WindowStackDepth || IkkunaInd >= SaveStackDepth) return true;
      const bool kept = OpenKeepsContract(left, top, right, bottom);
      if (OpenWindowCount() == 0 && !host.savedDirectly) {
        host.inStretch = true;
        host.kept = CursorInsideWindow();
        host.before = Take();
      }
      OpenWindow(left, top, right, bottom, fg, bg);
      return kept;
    }
    case 28:
    case 29:
      if (OpenWindowCount() == 0 || IkkunaInd == 0) return true;
      CloseWindow();
      return true;
    case 30:
      if (IkkunaInd < OpenWindowCount()) return true;
      RestoreScreen();
      return false;

    // --- Anywhere on the screen ---
    case 31:
      InitScreen();
      return false;
    case 32: {
      const uint8_t left = in.Byte(), top = in.Byte(), right = in.Byte(), bottom = in.Byte();
      SetWindow(left, top, right, bottom);
      return false;
    }
    case 33: {
      const uint16_t upperLeft = static_cast<uint16_t>(in.Word());
      ConsoleWindow = {upperLeft, static_cast<uint16_t>(in.Word())};
      return false;
    }
    case 34: {
      const uint8_t left = in.Byte(), top = in.Byte(), right = in.Byte(), bottom = in.Byte();
      switch (in.Byte() % 4) {
        case 0:
          DrawDoubleFrame(left, top, right, bottom);
          break;
        case 1:
          DrawSingleFrame(left, top, right, bottom);
          break;
        case 2:
          RedrawFrameSingle(left, top, right, bottom);
          break;
        default:
          RedrawFrameDouble(left, top, right, bottom);
          break;
      }
      return false;
    }
    case 35: {
      const uint8_t left = in.Byte(), top = in.Byte(), right = in.Byte(), bottom = in.Byte();
      const uint8_t areaRight = in.Byte(), areaBottom = in.Byte();
      DrawShadow(left, top, right, bottom, areaRight, areaBottom);
      return false;
    }
    case 36: {
      const uint8_t left = in.Byte(), top = in.Byte(), right = in.Byte(), bottom = in.Byte();
      if (IkkunaInd >= SaveStackDepth) return true;
      host.savedDirectly = true;
      SaveArea(left, top, right, bottom);
      return false;
    }
    case 37:
      if (IkkunaInd == 0) return true;
      host.savedDirectly = true;
      RestoreArea();
      return false;
    case 38:
      // The start sequence again, as a new program would run it.
      emulated::PowerOn(VideoMode(), static_cast<uint8_t>(machineRows));
      host = Host{};
      return true;
    default:
      return true;
  }
}

constexpr uint8_t RowChoices[] = {25, 43, 50, 28, 30, 60, 14, 12};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Input in(data, size);
  const uint8_t machine = in.Byte();
  machineRows = RowChoices[machine % sizeof RowChoices];
  emulated::PowerOn(machine & 0x80 ? pc::MonoVideoMode : 3, static_cast<uint8_t>(machineRows));

  Host host;
  while (in.More()) {
    const bool keptToWindow = Call(in, host);
    if (host.inStretch && !keptToWindow) host.kept = false;

    Expect(IkkunaInd <= SaveStackDepth && OpenWindowCount() <= WindowStackDepth,
           "a stack grew past nine");
    Expect(emulated::LiveBlocks() == IkkunaInd, "the heap does not hold one block per saved area");
    if (!host.savedDirectly) {
      Expect(OpenWindowCount() == IkkunaInd, "the two stacks' depths parted");
    }
    if (host.inStretch && OpenWindowCount() == 0) {
      if (host.kept) ExpectGivenBack(host.before);
      host.inStretch = false;
    }
  }

  // The end of the program: everything still open is closed.
  if (IkkunaInd >= OpenWindowCount()) RestoreScreen();
  while (IkkunaInd > 0)
    RestoreArea();
  Expect(emulated::LiveBlocks() == 0 && emulated::LiveBytes() == 0,
         "a heap block is still held after the program");
  return 0;
}
