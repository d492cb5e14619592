// The last lines of a stream, as the progress box, the program box and the
// tailbox show them: each line cut to the view's width (as dialog cuts
// them), the newest on the bottom row once every row holds one. Lines come
// in the machine's encoding; a character the screen cannot show takes a
// stand-in there (?, or a blank for a control character), since a stream
// has no one to refuse it to. Its rows come from the store, once.
#pragma once

#include <cstdint>

#include "request.h"

namespace twdialog {

class StreamView {
 public:
  // False when the store has no room for the rows.
  bool Start(Store& store, uint8_t column, uint8_t row, uint8_t width, uint8_t rows);
  // A line without its line end (a CR before it is dropped).
  void Add(const char* line, uint32_t length);
  // Takes back the last line added (one that was still growing).
  void DropLast() {
    if (used_ > 0) --used_;
  }
  void Draw() const;
  // The rule on the row above the lines, from column `left` to `right`:
  // dialog's line between the text and the stream.
  void DrawRule(uint8_t left, uint8_t right) const;

 private:
  uint8_t column_ = 0, row_ = 0, width_ = 0, rows_ = 0;
  uint8_t* cells_ = nullptr;    // rows_ * width_, the oldest row first
  uint8_t* lengths_ = nullptr;  // each row's
  uint8_t* scratch_ = nullptr;  // a line's room for converting it
  uint8_t used_ = 0;            // rows holding a line
};

}  // namespace twdialog
