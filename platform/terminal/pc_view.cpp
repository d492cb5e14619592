#include "pc_view.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>

#include <glyphs/pc_look.h>
#include <platform/emulated/glyph_table.h>
#include <platform/hosted/cp437.h>

namespace textwin::terminal {

namespace {

using glyphs::BlinkBit;
using glyphs::IntenseBit;
using glyphs::MonoRendition;

// Screen cells compared a machine word at a time.
constexpr int CellsPerWord = sizeof(uint64_t) / sizeof(uint16_t);

// How an attribute shows: a style, or nothing at all (the monochrome
// adapter's black on black).
struct Appearance {
  Style Look;
  bool Hidden = false;
};

Appearance AppearanceOf(uint8_t attr, bool mono) {
  Appearance rendition;
  Style& look = rendition.Look;
  if (!mono) {
    look.Fg = attr & 0x0F;
    look.Bg = attr >> 4 & 0x07;
    if (attr & BlinkBit) look.Flags |= BlinkFlag;
    return rendition;
  }
  // Monochrome: the adapter's light shades on black, whatever the
  // terminal's own colours are (a light theme's would turn it inside out),
  // and its renditions; a terminal without colours shows the renditions
  // alone, intense as bold.
  look.Fg = glyphs::LightGrey;
  look.Bg = glyphs::Black;
  const MonoRendition mode = glyphs::MonoRenditionOf(attr);
  if (mode == MonoRendition::Hidden) {
    rendition.Hidden = true;
    return rendition;
  }
  if (mode == MonoRendition::Reverse) {
    look.Flags |= ReverseFlag;
  } else {
    if (mode == MonoRendition::Underline) look.Flags |= UnderlineFlag;
    if (attr & IntenseBit) look.Fg = glyphs::White;
  }
  if (attr & BlinkBit) look.Flags |= BlinkFlag;
  return rendition;
}

// Cells kept as their eight bytes, in two halves that one OR joins: a
// character's glyph with the flags it adds to the style (and no colours),
// and an attribute's style (and no glyph).
uint64_t Bits(const Cell& cell) { return std::bit_cast<uint64_t>(cell); }

uint64_t GlyphBits(char32_t glyph, uint8_t flags) {
  return Bits(Cell{glyph, Style{0, 0, flags, 0}});
}

// Each attribute's style, and the glyphs of the characters it shows: a
// hidden one shows every character as a plain blank, so composing needs no
// test for it. Kept apart, so that both are found from the attribute
// directly.
struct Renditions {
  const uint64_t* Glyphs[256];
  uint64_t Look[256];
};

// Every glyph and every attribute's rendition in both modes, worked out once:
// composing looks them up cell by cell.
struct Tables {
  bool OwnGlyphs = false;  // Base are a terminal's own, not code page 437's Unicode
  uint64_t Base[256];      // each byte's code page 437 glyph as the terminal takes it
  uint64_t Glyphs[256];    // and as sent, the machine's loaded glyphs over them
  uint64_t Blanks[256];
  Renditions Colour;
  Renditions Mono;
};

Tables& LookUp() {
  static Tables tables = [] {
    Tables t;
    for (int byte = 0; byte < 256; ++byte) {
      t.Base[byte] = GlyphBits(hosted::Cp437ToUnicode(static_cast<uint8_t>(byte)), 0);
      t.Glyphs[byte] = t.Base[byte];
      t.Blanks[byte] = GlyphBits(U' ', 0);
    }
    for (int byte = 0; byte < 256; ++byte) {
      for (const bool mono : {false, true}) {
        const Appearance look = AppearanceOf(static_cast<uint8_t>(byte), mono);
        Renditions& renditions = mono ? t.Mono : t.Colour;
        renditions.Glyphs[byte] = look.Hidden ? t.Blanks : t.Glyphs;
        renditions.Look[byte] = Bits(Cell{0, look.Look});
      }
    }
    return t;
  }();
  return tables;
}

// A screen cell (character low, attribute high) in the mode's renditions,
// as a Cell's eight bytes. Read as its two bytes, the character's first on
// this little-endian machine: two loads cost less than taking the word
// apart.
uint64_t CellBits(const uint16_t* cell, const Renditions& renditions) {
  static_assert(std::endian::native == std::endian::little);
  const unsigned char* const bytes = reinterpret_cast<const unsigned char*>(cell);
  const unsigned char ch = bytes[0], attr = bytes[1];
  return renditions.Glyphs[attr][ch] | renditions.Look[attr];
}

Cell CellOf(uint16_t cell, const Renditions& renditions) {
  return std::bit_cast<Cell>(CellBits(&cell, renditions));
}

// How composing finds a cell's bits: in monochrome through the renditions;
// in colour, where every attribute shows the same glyphs, with one look-up
// fewer.
struct MonoCells {
  const Renditions& Mono;
  uint64_t operator()(const uint16_t* cell) const { return CellBits(cell, Mono); }
};
struct ColourCells {
  const uint64_t* Glyphs;
  const uint64_t* Looks;
  uint64_t operator()(const uint16_t* cell) const {
    const unsigned char* const bytes = reinterpret_cast<const unsigned char*>(cell);
    return Glyphs[bytes[0]] | Looks[bytes[1]];
  }
};

// Four screen cells as one machine word, the first in the low bits.
uint64_t Word(const uint16_t* cells) {
  uint64_t word;
  std::memcpy(&word, cells, sizeof word);
  return word;
}

// Written as eight bytes: a Cell assigned member by member takes two stores.
void Put(Cell* out, uint64_t bits) { std::memcpy(static_cast<void*>(out), &bits, sizeof bits); }

// Composes the cells of a row that differ from `before`, and says where
// they lie (none where none do). Most of a changed row is as it was:
// unchanged cells are passed over a machine word of them at a time. A word
// that changed is composed whole, with no test a cell (its unchanged cells
// compose as they did): most changes come in runs.
template <typename BitsOf>
Frame::Span ComposeChanges(const uint16_t* cells, const uint16_t* before, int count, Cell* out,
                           BitsOf bits) {
  int first = count, last = -1;
  int column = 0;
  // Passing over the unchanged words is most of a changed row's cost, and
  // the loop's own counting most of that.
#pragma GCC unroll 4
  for (; column + CellsPerWord <= count; column += CellsPerWord) {
    if (Word(before + column) == Word(cells + column)) continue;
    for (int i = column; i < column + CellsPerWord; ++i)
      Put(out + i, bits(cells + i));
    first = std::min(first, column);
    last = column + CellsPerWord - 1;
  }
  for (; column < count; ++column) {
    if (before[column] == cells[column]) continue;
    Put(out + column, bits(cells + column));
    first = std::min(first, column);
    last = column;
  }
  return {first, last};
}

// Where a screen larger than the terminal shows from: the cells in another
// attribute than the corner's (the windows over the desktop) kept in view,
// centred where they fit; where they do not, from the screen's top left, or
// their own where the screen's would hide them; the screen's top left when
// there are none.
struct Origin {
  int Row = 0, Column = 0;
  bool operator==(const Origin&) const = default;
};

int Start(int first, int last, int shown, int whole) {
  if (first > last) return 0;
  const int size = last - first + 1;
  // Too large: from the screen's edge, unless that would hide the windows'
  // first row or column.
  const int start = size > shown ? (first < shown ? 0 : first) : first - (shown - size) / 2;
  return std::clamp(start, 0, std::max(whole - shown, 0));
}

Origin OriginOf(const PcScreen& screen, int shownRows, int shownColumns) {
  if (shownRows >= screen.Rows && shownColumns >= PcColumns) return {};
  const uint16_t desktop = screen.Cells[0] & 0xFF00;
  int top = screen.Rows, bottom = -1, left = PcColumns, right = -1;
  for (int row = 0; row < screen.Rows; ++row) {
    const uint16_t* cells = &screen.Cells[static_cast<size_t>(row) * PcColumns];
    for (int column = 0; column < PcColumns; ++column) {
      if ((cells[column] & 0xFF00) == desktop) continue;
      top = std::min(top, row);
      bottom = row;
      left = std::min(left, column);
      right = std::max(right, column);
    }
  }
  return {Start(top, bottom, shownRows, screen.Rows), Start(left, right, shownColumns, PcColumns)};
}

}  // namespace

void UseGlyphs(const char32_t (*glyphs)[256], const uint8_t (*flags)[256]) {
  Tables& tables = LookUp();
  const bool own = glyphs != nullptr || flags != nullptr;
  if (!own && !tables.OwnGlyphs) return;
  tables.OwnGlyphs = own;
  for (int byte = 0; byte < 256; ++byte) {
    tables.Base[byte] = GlyphBits(
        glyphs != nullptr ? (*glyphs)[byte] : hosted::Cp437ToUnicode(static_cast<uint8_t>(byte)),
        flags != nullptr ? (*flags)[byte] : 0);
    tables.Glyphs[byte] = tables.Base[byte];
  }
}

void FollowLoadedGlyphs(bool singleByte) {
  Tables& tables = LookUp();
  for (int byte = 0; byte < 256; ++byte) {
    const uint8_t ch = static_cast<uint8_t>(byte);
    const char32_t shown = emulated::GlyphCharacter(ch);
    if (shown == hosted::Cp437ToUnicode(ch)) {
      tables.Glyphs[byte] = tables.Base[byte];
    } else {
      tables.Glyphs[byte] = GlyphBits(singleByte && shown >= 0x80 ? U'?' : shown, 0);
    }
  }
}

Cell PcCell(uint8_t ch, uint8_t attr, bool mono) {
  const Tables& tables = LookUp();
  return CellOf(static_cast<uint16_t>(attr << 8 | ch), mono ? tables.Mono : tables.Colour);
}

Placement PlaceScreen(int screenRows, int rows, int columns) {
  rows = std::max(rows, 0);
  columns = std::max(columns, 0);
  Placement place;
  place.Fits = rows >= screenRows && columns >= PcColumns;
  if (place.Fits && static_cast<long>(rows) * columns <= MostSurroundedCells) {
    // The whole terminal, the screen in its middle and its background around.
    place.Rows = rows;
    place.Columns = columns;
    place.Surrounded = true;
    place.ScreenTop = (rows - screenRows) / 2;
    place.ScreenLeft = (columns - PcColumns) / 2;
  } else if (place.Fits) {
    place.Rows = screenRows;
    place.Columns = PcColumns;
    place.Top = (rows - screenRows) / 2;
    place.Left = (columns - PcColumns) / 2;
  } else {
    // At the top left, the notice on the row below what shows.
    place.Rows = std::min(rows, screenRows + 1);
    place.Columns = std::min(columns, PcColumns);
  }
  return place;
}

void ComposeFrame(const PcScreen& screen, int terminalRows, int terminalColumns, Frame& frame,
                  const PcScreen* last) {
  const Placement place = PlaceScreen(screen.Rows, terminalRows, terminalColumns);
  const int rows = place.Rows;
  const int columns = place.Columns;
  if (frame.Rows != rows || frame.Columns != columns) {
    frame.Resize(rows, columns);
    last = nullptr;
  }
  if (last != nullptr && (last->Rows != screen.Rows || last->Mono != screen.Mono)) last = nullptr;
  const bool fits = place.Fits;
  const int shownRows = std::min(screen.Rows, fits ? rows : rows - 1);
  const int shownColumns = std::min(PcColumns, columns);
  const int top = place.ScreenTop, left = place.ScreenLeft;
  // Around the screen, blanks as its corner shows them.
  const uint16_t surround = static_cast<uint16_t>((screen.Cells[0] & 0xFF00) | ' ');
  const bool recoloured = last != nullptr && (last->Cells[0] & 0xFF00) != (surround & 0xFF00);
  const Origin origin = OriginOf(screen, shownRows, shownColumns);
  // Frames are numbered across all frames composed, so that an encoder can
  // tell the one it encoded last from any other.
  static uint64_t composed = 0;
  frame.Previous = last != nullptr ? frame.Generation : 0;
  frame.Generation = ++composed;
  // A view that moved, or a surround of another colour, changes everywhere:
  // composed afresh.
  if (last != nullptr && (recoloured || !(OriginOf(*last, shownRows, shownColumns) == origin)))
    last = nullptr;
  frame.Changed.resize(static_cast<size_t>(rows));
  const Frame::Span everywhere{0, columns - 1};
  const Tables& tables = LookUp();
  const Renditions& renditions = screen.Mono ? tables.Mono : tables.Colour;
  const Cell around = place.Surrounded ? CellOf(surround, renditions) : Cell{};
  // The rows around the screen change only where it is composed afresh; the
  // first frame composed from a last screen after that says they did not,
  // and later ones pass over them: a terminal's area costs nothing a frame.
  int firstRow = 0, endRow = rows;
  if (last != nullptr && place.Surrounded) {
    const int aroundRow = top > 0 ? 0 : top + shownRows;
    if (aroundRow >= rows || frame.Changed[aroundRow].Last < frame.Changed[aroundRow].First) {
      firstRow = top;
      endRow = top + shownRows;
    }
  }
  Frame::Span& changedRows = frame.ChangedRows;
  const size_t screenStart = static_cast<size_t>(origin.Row) * PcColumns + origin.Column;
  if (last == nullptr) {
    changedRows = Frame::Span{0, rows - 1};
    for (int row = 0; row < rows; ++row) {
      Cell* const whole = &frame.At(row, 0);
      frame.Changed[row] = everywhere;
      if (row < top || row >= top + shownRows) {
        std::fill(whole, whole + columns, around);
        continue;
      }
      Cell* const out = whole + left;
      const uint16_t* const cells =
          &screen.Cells[screenStart + static_cast<size_t>(row - top) * PcColumns];
      std::fill(whole, out, around);
      for (int column = 0; column < shownColumns; ++column)
        Put(out + column, CellBits(cells + column, renditions));
      std::fill(out + shownColumns, whole + columns, around);
    }
  } else {
    changedRows = Frame::Span{};
    for (int row = firstRow; row < top; ++row)
      frame.Changed[row] = Frame::Span{};
    for (int row = top + shownRows; row < endRow; ++row)
      frame.Changed[row] = Frame::Span{};
    const uint16_t* const screenCells = &screen.Cells[screenStart];
    const uint16_t* const lastCells = &last->Cells[screenStart];
    Cell* const frameCells = &frame.At(top, left);
    for (int row = top; row < top + shownRows; ++row) {
      const size_t pcRow = static_cast<size_t>(row - top);
      const uint16_t* const cells = screenCells + pcRow * PcColumns;
      const uint16_t* const before = lastCells + pcRow * PcColumns;
      Cell* const out = frameCells + pcRow * columns;
      Frame::Span* const changed = &frame.Changed[row];
      // Most rows are as they were: one comparison passes over them.
      if (std::memcmp(before, cells, shownColumns * sizeof *cells) == 0) {
        *changed = Frame::Span{};
        continue;
      }
      *changed = screen.Mono
                     ? ComposeChanges(cells, before, shownColumns, out, MonoCells{tables.Mono})
                     : ComposeChanges(cells, before, shownColumns, out,
                                      ColourCells{tables.Glyphs, tables.Colour.Look});
      if (changed->Last < changed->First) continue;
      changed->First += left;
      changed->Last += left;
      if (changedRows.Last < changedRows.First) changedRows.First = row;
      changedRows.Last = row;
    }
  }
  frame.CursorRow = screen.CursorRow - origin.Row;
  frame.CursorColumn = screen.CursorColumn - origin.Column;
  frame.CursorVisible = screen.CursorVisible && frame.CursorRow >= 0 &&
                        frame.CursorRow < shownRows && frame.CursorColumn >= 0 &&
                        frame.CursorColumn < shownColumns;
  if (!frame.CursorVisible) {
    frame.CursorRow = std::clamp(frame.CursorRow, 0, std::max(shownRows - 1, 0));
    frame.CursorColumn = std::clamp(frame.CursorColumn, 0, std::max(shownColumns - 1, 0));
  }
  frame.CursorRow += top;
  frame.CursorColumn += left;
  if (fits || rows == 0) return;

  char notice[160];
  std::snprintf(notice, sizeof notice, " Screen %dx%d, terminal %dx%d: make the terminal larger ",
                PcColumns, screen.Rows, terminalColumns, terminalRows);
  frame.Changed[rows - 1] = everywhere;
  if (frame.ChangedRows.Last < frame.ChangedRows.First) frame.ChangedRows.First = rows - 1;
  frame.ChangedRows.Last = rows - 1;
  Style style;
  style.Flags = ReverseFlag;
  for (int column = 0; column < columns && notice[column] != '\0'; ++column)
    frame.At(rows - 1, column) = Cell{static_cast<char32_t>(notice[column]), style};
}

}  // namespace textwin::terminal
