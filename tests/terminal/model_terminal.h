// A model of an xterm-like terminal for tests: it interprets the control
// sequences a front end may send (cursor motion, erasing, rendition, repeat,
// the private modes for the cursor, keypad, alternate screen, bracketed
// paste and autowrap, cursor reports, the whole screen as the scrolling
// region, the line-drawing character set) into a grid of cells, as xterm
// does with back-colour erase and late wrapping. Anything else, or a control
// character where none belongs, is recorded as a fault, so that a test sees
// stray bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace textwin::testing {

struct ModelPen {
  int Fg = -1;  // colour index, -1 the default
  int Bg = -1;
  bool Bold = false;
  bool Blink = false;
  bool Underline = false;
  bool Reverse = false;
  bool operator==(const ModelPen&) const = default;
};

struct ModelCell {
  char32_t Glyph = U' ';
  ModelPen Pen;
};

class ModelTerminal {
 public:
  ModelTerminal(int rows, int columns);

  // Interprets bytes; answers to queries (cursor reports) collect in Replies.
  void Feed(const std::string& bytes);

  // Whether repeat works for glyphs beyond ASCII (tmux repeats only what
  // came as one ASCII byte, a character of the line-drawing set too).
  bool RepeatsWide = true;
  // Bytes from A0h up are Latin-1 characters, not UTF-8: a terminal in a
  // Latin-1 locale.
  bool Latin1 = false;

  const ModelCell& At(int row, int column) const { return cells_[row * columns_ + column]; }
  int Rows() const { return rows_; }
  int Columns() const { return columns_; }
  int CursorRow() const { return row_; }
  int CursorColumn() const { return column_; }
  bool CursorVisible() const { return cursorVisible_; }
  bool AlternateScreen() const { return alternate_; }
  bool KeypadMode() const { return keypad_; }
  bool BracketedPaste() const { return bracketedPaste_; }
  // Whether printable characters now draw from the line-drawing set.
  bool InLineDrawingSet() const { return shiftedOut_ ? g1Graphics_ : g0Graphics_; }
  const ModelPen& Pen() const { return pen_; }
  int Bells() const { return bells_; }
  // Whether a cell was written or erased since ClearTouched.
  bool Touched(int row, int column) const { return touched_[row * columns_ + column]; }
  void ClearTouched() { touched_.assign(touched_.size(), false); }
  // A row as UTF-8.
  std::string RowText(int row) const;

  std::vector<std::string> Faults;
  std::string Replies;

 private:
  void Print(char32_t glyph);
  void Control(uint8_t byte);
  void Csi(const std::string& params, char final);
  void Sgr(const std::vector<int>& params);
  void Erase(int row, int from, int to);
  void Fault(const std::string& what);

  int rows_;
  int columns_;
  std::vector<ModelCell> cells_;
  std::vector<bool> touched_;
  std::vector<ModelCell> saved_;  // the normal screen while the alternate one shows
  int row_ = 0;
  int column_ = 0;
  int savedRow_ = 0;  // while the alternate screen shows
  int savedColumn_ = 0;
  bool wrapPending_ = false;
  bool autoWrap_ = true;
  ModelPen pen_;
  char32_t last_ = 0;  // the last glyph printed, for repeat
  // Whether it came as one ASCII byte (a line-drawing one too): what a
  // terminal that repeats ASCII only repeats.
  bool lastAscii_ = false;
  bool cursorVisible_ = true;
  bool alternate_ = false;
  bool keypad_ = false;
  bool bracketedPaste_ = false;
  // The VT100's line-drawing set in G0 and G1, and whether G1 is shifted in.
  bool g0Graphics_ = false;
  bool g1Graphics_ = false;
  bool shiftedOut_ = false;
  int bells_ = 0;
  // Parser state.
  enum class State { Ground, Escape, EscapeCharset, Csi } state_ = State::Ground;
  std::string sequence_;
  char32_t utf8_ = 0;
  int utf8Left_ = 0;
};

}  // namespace textwin::testing
