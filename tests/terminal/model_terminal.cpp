/*
 * Byte-at-a-time state machine that turns a terminal output stream into a grid of cells and a list
 * of faults. Feed decodes bytes into glyphs for Print, control bytes for Control and finished
 * sequences for Csi, which passes renditions on to Sgr. Parser state lives in members, so a
 * sequence or a UTF-8 character may be split between two Feed calls. All handlers share the
 * zero-based cursor, the pen and the pending-wrap flag. Faults are recorded and interpretation
 * goes on, so a test must look at Faults as well as at the cells.
 */
#include "model_terminal.h"

#include <algorithm>
#include <cstdio>

#include <platform/hosted/cp437.h>
#include <platform/hosted/utf8.h>

namespace textwin::testing {

namespace {

// Splits on semicolons and keeps a place for each empty parameter: "5;;12" gives 5, -1, 12, and an
// empty string gives a single -1. The result therefore has at least one element, which makes a
// bare "CSI m" reach Sgr as one reset. Characters other than digits and semicolons are skipped.
std::vector<int> Numbers(const std::string& params) {
  std::vector<int> numbers;
  int value = -1;  // an empty parameter is its default
  for (const char c : params) {
    if (c == ';') {
      numbers.push_back(value);
      value = -1;
    } else if (c >= '0' && c <= '9') {
      value = (value < 0 ? 0 : value * 10) + (c - '0');
    }
  }
  numbers.push_back(value);
  return numbers;
}

// The VT100's line-drawing characters, for the letters ` to ~.
constexpr char32_t LineDrawing[] =
    U"\u25C6\u2592\u2409\u240C\u240D\u240A\u00B0\u00B1\u2424\u240B"
    U"\u2518\u2510\u250C\u2514\u253C\u23BA\u23BB\u2500\u23BC\u23BD"
    U"\u251C\u2524\u2534\u252C\u2502\u2264\u2265\u03C0\u2260\u00A3"
    U"\u00B7";

// Zero counts as absent, like -1 or a missing index, so "CSI 0 A" moves one row just as "CSI A"
// does. Callers for which zero has a meaning of its own pass 0 as the fallback.
int Param(const std::vector<int>& numbers, size_t index, int fallback) {
  return index < numbers.size() && numbers[index] > 0 ? numbers[index] : fallback;
}

}  // namespace

// touched_ takes its size from cells_, which works because the class declares cells_ first and
// members are initialised in declaration order.
ModelTerminal::ModelTerminal(int rows, int columns)
    : rows_(rows),
      columns_(columns),
      cells_(static_cast<size_t>(rows) * columns),
      touched_(cells_.size()) {}

std::string ModelTerminal::RowText(int row) const {
  std::string text;
  for (int column = 0; column < columns_; ++column)
    utf8::Append(text, At(row, column).Glyph);
  return text;
}

// Keeps the first 20 faults and drops later ones, so one early derailment cannot flood a test's
// output.
void ModelTerminal::Fault(const std::string& what) {
  if (Faults.size() < 20) Faults.push_back(what);
}

void ModelTerminal::Feed(const std::string& bytes) {
  for (const char byte_char : bytes) {
    const uint8_t byte = static_cast<uint8_t>(byte_char);
    switch (state_) {
      case State::Ground:
        if (utf8Left_ > 0) {
          if ((byte & 0xC0) != 0x80) {
            Fault("broken UTF-8");
            // Only the unfinished character is dropped. The byte that broke it falls through and
            // is read as the start of something new, so an ESC here still opens its sequence.
            utf8Left_ = 0;
          } else {
            // Each continuation byte adds six bits: E2 94 80 starts as 2, becomes 94h, then 2500h,
            // and is printed when the count reaches zero.
            utf8_ = utf8_ << 6 | (byte & 0x3F);
            if (--utf8Left_ == 0) Print(utf8_);
            continue;
          }
        }
        if (byte == 0x1B) {
          state_ = State::Escape;
          sequence_.clear();
        } else if (byte < 0x20 || byte == 0x7F) {
          Control(byte);
        } else if (byte < 0x80) {
          const bool graphics = shiftedOut_ ? g1Graphics_ : g0Graphics_;
          // The table starts at the backquote, 60h, so 'q' (71h) picks entry 17, U+2500. Bytes
          // outside the range print as themselves even in the graphics set.
          Print(graphics && byte >= '`' && byte <= '~' ? LineDrawing[byte - '`'] : byte);
          // Must follow Print, which clears the flag. A line-drawing glyph counts as ASCII here
          // because its byte was.
          lastAscii_ = true;
        } else if (Latin1) {
          if (byte < 0xA0) {
            Fault("C1 control byte " + std::to_string(byte));
          } else {
            Print(byte);
          }
        } else if ((byte & 0xE0) == 0xC0) {
          utf8_ = byte & 0x1F;
          utf8Left_ = 1;
        } else if ((byte & 0xF0) == 0xE0) {
          utf8_ = byte & 0x0F;
          utf8Left_ = 2;
        } else if ((byte & 0xF8) == 0xF0) {
          utf8_ = byte & 0x07;
          utf8Left_ = 3;
        } else {
          Fault("byte " + std::to_string(byte) + " is no UTF-8 lead");
        }
        break;
      case State::Escape:
        // Ground is the default end, since most escapes handled here are complete with this byte;
        // only '[', '(' and ')' set another state.
        state_ = State::Ground;
        if (byte == '[') {
          state_ = State::Csi;
        } else if (byte == '(' || byte == ')') {
          state_ = State::EscapeCharset;
          sequence_ = static_cast<char>(byte);
        } else if (byte == '=') {
          keypad_ = true;
        } else if (byte == '>') {
          keypad_ = false;
        } else if (byte == 'M') {
          if (row_ > 0) --row_;
          wrapPending_ = false;
        } else {
          Fault(std::string("ESC ") + static_cast<char>(byte));
        }
        break;
      case State::EscapeCharset:
        if (byte != 'B' && byte != '0') Fault(std::string("charset ") + static_cast<char>(byte));
        (sequence_ == "(" ? g0Graphics_ : g1Graphics_) = byte == '0';
        state_ = State::Ground;
        break;
      case State::Csi:
        if (byte >= 0x40 && byte <= 0x7E) {
          state_ = State::Ground;
          Csi(sequence_, static_cast<char>(byte));
        } else if (byte >= 0x20 && byte <= 0x3F) {
          sequence_ += static_cast<char>(byte);
        } else {
          Fault("control byte inside a CSI sequence");
          state_ = State::Ground;
        }
        break;
    }
  }
}

// Wraps late: a wrap left pending by the last column is carried out only when another glyph
// arrives. On the last row that would scroll, which the model does not do: it records a fault and
// writes on over the same row from column 0.
void ModelTerminal::Print(char32_t glyph) {
  if (glyph < 0x20 || (glyph >= 0x7F && glyph < 0xA0)) Fault("control character printed");
  if (wrapPending_) {
    wrapPending_ = false;
    column_ = 0;
    if (row_ == rows_ - 1) {
      Fault("the screen scrolled");
    } else {
      ++row_;
    }
  }
  ModelCell& cell = cells_[row_ * columns_ + column_];
  touched_[row_ * columns_ + column_] = true;
  cell.Glyph = glyph;
  cell.Pen = pen_;
  last_ = glyph;
  lastAscii_ = false;  // until Feed says it came as an ASCII byte
  // The cursor stays on the last column instead of leaving the grid. In 10 columns the tenth glyph
  // leaves column_ at 9 with the wrap pending, so the bottom right corner can be filled without
  // scrolling. Without autowrap nothing is pending and the next glyph overwrites this cell.
  if (column_ == columns_ - 1) {
    wrapPending_ = autoWrap_;
  } else {
    ++column_;
  }
}

void ModelTerminal::Control(uint8_t byte) {
  switch (byte) {
    case '\r':
      column_ = 0;
      wrapPending_ = false;
      break;
    case '\n':
      if (row_ == rows_ - 1) {
        Fault("line feed on the last row scrolled");
      } else {
        // The column is kept: a new line from the left edge needs a carriage return too.
        ++row_;
      }
      wrapPending_ = false;
      break;
    case '\b':
      if (column_ > 0 && !wrapPending_) --column_;
      wrapPending_ = false;
      break;
    case '\a':
      ++bells_;
      break;
    case 0x0E:  // shift out and in: G1 and G0
    case 0x0F:
      shiftedOut_ = byte == 0x0E;
      break;
    default:
      Fault("control byte " + std::to_string(byte));
  }
}

// Clears columns from up to but not including to, clipped to the row, without moving the cursor.
// Blanks take only the pen's background: after "CSI 44 m" they get Bg 4, but no underline or
// reverse. They count as touched even if they were blank before.
void ModelTerminal::Erase(int row, int from, int to) {
  ModelPen blank;
  blank.Bg = pen_.Bg;  // back-colour erase
  for (int column = std::max(from, 0); column < std::min(to, columns_); ++column) {
    cells_[row * columns_ + column] = ModelCell{U' ', blank};
    touched_[row * columns_ + column] = true;
  }
}

void ModelTerminal::Csi(const std::string& params, char final) {
  const bool isPrivate = !params.empty() && params[0] == '?';
  const std::vector<int> n = Numbers(isPrivate ? params.substr(1) : params);
  const int first = Param(n, 0, 1);
  // Rendition and repeat leave a pending wrap alone. A colour change between the last column and
  // the next glyph would otherwise make that glyph overwrite the last column instead of starting
  // the next row.
  if (final != 'm' && final != 'b') wrapPending_ = false;
  if (isPrivate && (final == 'h' || final == 'l')) {
    const bool on = final == 'h';
    for (const int mode : n) {
      if (mode == 25) {
        cursorVisible_ = on;
      } else if (mode == 1049) {
        // The cursor is saved on the way in and put back on the way out.
        if (on && !alternate_) {
          savedRow_ = row_;
          savedColumn_ = column_;
        } else if (!on && alternate_) {
          row_ = savedRow_;
          column_ = savedColumn_;
        }
        // A switch to the screen already showing changes nothing, so a repeated request cannot
        // overwrite the stored normal screen. Entering starts from blank cells, whatever the
        // alternate screen held before.
        if (on != alternate_) {
          std::swap(cells_, saved_);
          if (cells_.empty()) cells_.assign(static_cast<size_t>(rows_) * columns_, ModelCell{});
          if (on) cells_.assign(static_cast<size_t>(rows_) * columns_, ModelCell{});
          alternate_ = on;
        }
      } else if (mode == 1) {
        keypad_ = on;
      } else if (mode == 7) {
        autoWrap_ = on;
      } else if (mode == 2004) {
        bracketedPaste_ = on;
      } else if (mode != 12) {
        Fault("private mode " + std::to_string(mode));
      }
    }
    return;
  }
  if (isPrivate && final == 'c') return;  // the Linux console's cursor type
  if (isPrivate) {
    Fault("private sequence " + params + final);
    return;
  }
  if ((final == 'h' || final == 'l') && (first == 34 || first == 4))
    return;  // cursor style, insert off
  switch (final) {
    case 'H':
    case 'f':
      // Parameters count from 1, the members from 0, and large values stop at the edge: "CSI 99;1
      // H" on 5 rows gives row 4. The relative motions below clamp as well, keeping the cursor
      // inside the grid that Print indexes unchecked.
      row_ = std::min(Param(n, 0, 1), rows_) - 1;
      column_ = std::min(Param(n, 1, 1), columns_) - 1;
      break;
    case 'G':
      column_ = std::min(first, columns_) - 1;
      break;
    case 'd':
      row_ = std::min(first, rows_) - 1;
      break;
    case 'A':
      row_ = std::max(row_ - first, 0);
      break;
    case 'B':
      row_ = std::min(row_ + first, rows_ - 1);
      break;
    case 'C':
      column_ = std::min(column_ + first, columns_ - 1);
      break;
    case 'D':
      column_ = std::max(column_ - first, 0);
      break;
    case 'K':
      if (Param(n, 0, 0) != 0) Fault("EL other than to the end of the line");
      Erase(row_, column_, columns_);
      break;
    case 'J':
      if (Param(n, 0, 0) == 2) {
        for (int row = 0; row < rows_; ++row)
          Erase(row, 0, columns_);
      } else {
        Erase(row_, column_, columns_);
        for (int row = row_ + 1; row < rows_; ++row)
          Erase(row, 0, columns_);
      }
      break;
    case 'X':
      Erase(row_, column_, column_ + first);
      break;
    case 'b':
      if (last_ == 0) Fault("repeat with nothing printed");
      // With RepeatsWide off, a repeat after a glyph that came as UTF-8 or Latin-1 is ignored
      // without a fault; the gap shows in the cells.
      if (!lastAscii_ && !RepeatsWide) break;
      for (int i = 0; i < first; ++i)
        Print(last_);
      // Print cleared the flag for each copy; setting it again lets a second repeat in a row work.
      lastAscii_ = true;
      break;
    case 'm':
      Sgr(n);
      break;
    case 'n':
      if (first == 6) {
        char reply[32];
        std::snprintf(reply, sizeof reply, "\x1b[%d;%dR", row_ + 1, column_ + 1);
        Replies += reply;
      } else {
        Fault("status request " + params);
      }
      break;
    case 't':  // window title stack: nothing to model
      break;
    case 'r':  // the scrolling region: only the whole screen, as nothing here scrolls
      // Both defaults describe the whole screen, so a bare "CSI r" passes. A smaller region is a
      // fault, yet still homes the cursor.
      if (Param(n, 0, 1) != 1 || Param(n, 1, rows_) != rows_) Fault("CSI " + params + final);
      row_ = column_ = 0;
      break;
    default:
      Fault("CSI " + params + final);
  }
}

// Applies parameters from left to right on top of the current pen, so "0;1;34" resets, then adds
// bold and colour 4. Codes that switch off a single attribute, such as 24, are faults; 0 is the
// way to clear one.
void ModelTerminal::Sgr(const std::vector<int>& n) {
  for (size_t i = 0; i < n.size(); ++i) {
    const int p = n[i] < 0 ? 0 : n[i];
    if (p == 0) {
      pen_ = ModelPen{};
    } else if (p == 1) {
      pen_.Bold = true;
    } else if (p == 4) {
      pen_.Underline = true;
    } else if (p == 5) {
      pen_.Blink = true;
    } else if (p == 7) {
      pen_.Reverse = true;
    } else if (p >= 30 && p <= 37) {
      pen_.Fg = p - 30;
    } else if (p >= 40 && p <= 47) {
      pen_.Bg = p - 40;
    } else if (p >= 90 && p <= 97) {
      // Bright colours follow the eight basic ones: 94 becomes index 12.
      pen_.Fg = p - 90 + 8;
    } else if (p >= 100 && p <= 107) {
      pen_.Bg = p - 100 + 8;
    } else if (p == 10) {  // the primary font
    } else if (p == 39) {
      pen_.Fg = -1;
    } else if (p == 49) {
      pen_.Bg = -1;
    } else if ((p == 38 || p == 48) && i + 2 < n.size() && n[i + 1] == 5) {
      (p == 38 ? pen_.Fg : pen_.Bg) = n[i + 2];
      // Skips the 5 and the index just used; otherwise "38;5;1" would also turn on blink and bold.
      i += 2;
    } else {
      Fault("SGR " + std::to_string(p));
    }
  }
}

}  // namespace textwin::testing
