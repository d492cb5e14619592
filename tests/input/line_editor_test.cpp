// EditLine driven by queued keys, as a user would: the field on the screen,
// the cursor, the speaker, and the text and key handed back.
#include <textwin/input/keys.h>
#include <textwin/input/line_editor.h>

#include <algorithm>
#include <string>
#include <vector>

#include <textwin/screen/console.h>
#include <textwin/screen/screen.h>

#include "support/machine_test.h"

namespace textwin {
namespace {

using emulated::RowText;
using testing::MachineTest;

// One keystroke as the keyboard queue holds it.
struct Keystroke {
  uint8_t ch;
  uint8_t scan;
};
Keystroke Ch(uint8_t ch) { return {ch, 0}; }
const Keystroke Backspace{BackspaceKey, 0};
const Keystroke CtrlY{CtrlYKey, 0};
const Keystroke Home{ExtendedKey, HomeScan};
const Keystroke End{ExtendedKey, EndScan};
const Keystroke Left{ExtendedKey, LeftScan};
const Keystroke Right{ExtendedKey, RightScan};
const Keystroke Del{ExtendedKey, DeleteScan};
const Keystroke CtrlLeft{ExtendedKey, CtrlLeftScan};
const Keystroke CtrlRight{ExtendedKey, CtrlRightScan};

std::vector<Keystroke> Typed(const char* chars) {
  std::vector<Keystroke> keys;
  for (; *chars != '\0'; ++chars)
    keys.push_back(Ch(static_cast<uint8_t>(*chars)));
  return keys;
}

void Queue(const std::vector<Keystroke>& keys) {
  for (const Keystroke& k : keys)
    emulated::PushKey(k.ch, k.scan);
}

// The field as it should look: brackets, the text, blanks up to the "]".
std::string Field(const std::string& text, int width) {
  return "[" + text + std::string(width - text.size(), ' ') + "]";
}

// A window at (11, 6)-(70, 15) over a patterned screen, so that any cell the
// editor should not touch shows; fields go at (5, 3) of it.
constexpr int WindowLeft = 11;
constexpr int WindowTop = 6;
constexpr uint8_t FieldColumn = 5;
constexpr uint8_t FieldRow = 3;
constexpr int ScreenColumn = WindowLeft + FieldColumn - 1;
constexpr int ScreenRow = WindowTop + FieldRow - 1;
constexpr uint8_t FieldAttr = 0x1E;

class LineEditorTest : public MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    InitScreen();
    testing::FillPattern(25);
    SetWindow(WindowLeft, WindowTop, 70, 15);
    CurrentAttr = FieldAttr;
  }

  // Edits `text` in the field with the keys queued, which must end the edit
  // with their last one. Returns the key that ended it.
  uint8_t Edit(Text& text, int16_t maxLen, uint8_t mode = 0) {
    uint8_t key = 0xAA;
    EditLine(FieldColumn, FieldRow, text, maxLen, mode, key);
    EXPECT_EQ(emulated::PendingKeys(), 0u) << "the edit ended before its last key";
    return key;
  }

  static std::string FieldOnScreen(int width) {
    return RowText(ScreenRow, ScreenColumn, ScreenColumn + width + 1);
  }
  // The cursor, as a 1-based position in the field's text.
  static int CursorPos() {
    EXPECT_EQ(emulated::CursorScreenRow(), ScreenRow);
    return emulated::CursorScreenColumn() - ScreenColumn;
  }
};

// Every cell but the field's `width` + 2 is as it was.
void ExpectOnlyFieldChanged(const std::vector<uint16_t>& before, int width, const char* what) {
  const std::vector<uint16_t> after = testing::ScreenCells(25);
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      if (row == ScreenRow && column >= ScreenColumn && column <= ScreenColumn + width + 1) {
        continue;
      }
      const size_t cell = (row - 1) * 80 + (column - 1);
      ASSERT_EQ(after[cell], before[cell]) << what << ": cell " << column << ", " << row;
    }
  }
}

TEST_F(LineEditorTest, DrawsTheFieldAndHandsBackTextAndEnter) {
  const std::vector<uint16_t> before = testing::ScreenCells(25);
  emulated::PushKey(EnterKey);
  Text text("abc");
  EXPECT_EQ(Edit(text, 10), EnterKey);
  EXPECT_TRUE(text == "abc");
  EXPECT_EQ(FieldOnScreen(10), Field("abc", 10));
  EXPECT_EQ(testing::RowAttrs(ScreenRow, ScreenColumn, ScreenColumn + 11),
            std::vector<uint8_t>(12, FieldAttr));
  EXPECT_EQ(CursorPos(), 4);
  EXPECT_FALSE(emulated::CursorVisible());
  EXPECT_TRUE(emulated::Tones().empty());
  ExpectOnlyFieldChanged(before, 10, "Enter");
}

TEST_F(LineEditorTest, ATextLongerThanTheFieldIsCutBeforeItIsShown) {
  emulated::PushKey(EnterKey);
  Text text("HELLO");
  EXPECT_EQ(Edit(text, 3), EnterKey);
  EXPECT_TRUE(text == "HEL");
  EXPECT_EQ(FieldOnScreen(3), "[HEL]");
  EXPECT_EQ(CursorPos(), 4);
}

TEST_F(LineEditorTest, TheFieldShowsTheTextThenBlanksUpToAFixedBracket) {
  struct Case {
    const char* what;
    const char* initial;
    std::vector<Keystroke> keys;
    std::string want;
    int wantPos;
  } cases[] = {
      {"typing", "", Typed("abc"), "abc", 4},
      {"inserting", "ac", {Left, Ch('b')}, "abc", 3},
      {"Backspace twice", "hello", {Backspace, Backspace}, "hel", 4},
      {"Backspace in the middle", "hello", {Left, Left, Backspace}, "helo", 3},
      {"Backspace at position 1", "hello", {Home, Backspace}, "hello", 1},
      {"Del at the start", "hello", {Home, Del, Del}, "llo", 1},
      {"Del after the text", "hello", {Del}, "hello", 6},
      {"Ctrl+Y", "hello world", {CtrlY}, "", 1},
      {"Ctrl+Y then typing", "hello world", {CtrlY, Ch('x')}, "x", 2},
      {"Home, End", "abc", {Home, End}, "abc", 4},
      {"Right stops after the text", "abc", {Home, Right, Right, Right, Right}, "abc", 4},
      {"Ctrl+Left from the end", "abc def", {CtrlLeft}, "abc def", 5},
      {"Ctrl+Left twice", "abc def", {CtrlLeft, CtrlLeft}, "abc def", 1},
      {"Ctrl+Right from the start", "abc def", {Home, CtrlRight}, "abc def", 5},
      {"Ctrl+Right twice", "abc def", {Home, CtrlRight, CtrlRight}, "abc def", 8},
      {"typing after a word move", "abc def", {CtrlLeft, Ch('X')}, "abc Xdef", 6},
      {"the full width", "", Typed("12345678"), "12345678", 9},
      {"emptied from full", "12345678", {Home, Del, Del, Del, Del, Del, Del, Del, Del}, "", 1},
  };
  for (const Case& c : cases) {
    const std::vector<uint16_t> before = testing::ScreenCells(25);
    Queue(c.keys);
    emulated::PushKey(EnterKey);
    Text text(c.initial);
    EXPECT_EQ(Edit(text, 8), EnterKey) << c.what;
    EXPECT_TRUE(text == c.want.c_str()) << c.what;
    EXPECT_EQ(FieldOnScreen(8), Field(c.want, 8)) << c.what;
    EXPECT_EQ(testing::RowAttrs(ScreenRow, ScreenColumn, ScreenColumn + 9),
              std::vector<uint8_t>(10, FieldAttr))
        << c.what;
    EXPECT_EQ(CursorPos(), c.wantPos) << c.what;
    ExpectOnlyFieldChanged(before, 8, c.what);
  }
  EXPECT_TRUE(emulated::Tones().empty());
}

TEST_F(LineEditorTest, AFullFieldBeepsAndChangesNothing) {
  Queue({Ch('x'), Home, Ch('y')});
  emulated::PushKey(EnterKey);
  Text text("abc");
  EXPECT_EQ(Edit(text, 3), EnterKey);
  EXPECT_TRUE(text == "abc");
  EXPECT_EQ(FieldOnScreen(3), "[abc]");
  EXPECT_EQ(CursorPos(), 1);
  ASSERT_EQ(emulated::Tones().size(), 2u);
  for (const emulated::Tone& beep : emulated::Tones()) {
    EXPECT_EQ(beep.Hertz, 200);
    EXPECT_FALSE(beep.Sounding);
    EXPECT_GE(beep.Stop - beep.Start, 20u);
    EXPECT_LE(beep.Stop - beep.Start, 32u);
  }
}

TEST_F(LineEditorTest, DeletingStillWorksInAFullField) {
  struct Case {
    const char* what;
    std::vector<Keystroke> keys;
    std::string want;
  } cases[] = {
      {"Backspace", {Backspace}, "ab"},
      {"Del", {Home, Del}, "bc"},
      {"Ctrl+Y", {CtrlY}, ""},
      {"room again after Backspace", {Backspace, Ch('z')}, "abz"},
  };
  for (const Case& c : cases) {
    Queue(c.keys);
    emulated::PushKey(EnterKey);
    Text text("abc");
    EXPECT_EQ(Edit(text, 3), EnterKey) << c.what;
    EXPECT_TRUE(text == c.want.c_str()) << c.what;
    EXPECT_EQ(FieldOnScreen(3), Field(c.want, 3)) << c.what;
  }
  EXPECT_TRUE(emulated::Tones().empty());
}

TEST_F(LineEditorTest, CapitalisationModes) {
  struct Case {
    const char* what;
    uint8_t mode;
    const char* initial;
    std::vector<Keystroke> keys;
    std::string want;
  } cases[] = {
      {"words", CapitaliseWords, "", Typed("new york city"), "New York City"},
      {"a letter inside a word is left alone",
       CapitaliseWords,
       "Nw",
       {Home, Right, Ch('e')},
       "New"},
      {"a letter typed before a text", CapitaliseWords, "ork", {Home, Ch('y')}, "York"},
      {"a letter after a blank typed inside",
       CapitaliseWords,
       "ab",
       {Left, Ch(' '), Ch('c')},
       "a Cb"},
      {"only a blank starts a word", CapitaliseWords, "", Typed("a-b"), "A-b"},
      {"capitals typed stay", CapitaliseWords, "", Typed("NEW"), "NEW"},
      {"84h starts a word unchanged", CapitaliseWords, "", Typed("\x84iti \x94ljy"),
       "\x84iti \x94ljy"},
      {"all: a-z only", CapitaliseAll, "", Typed("`az{ \x84\x94 new"), "`AZ{ \x84\x94 NEW"},
      {"mode 0 leaves letters as typed", 0, "", Typed("new York"), "new York"},
      {"mode 3 leaves letters as typed", 3, "", Typed("new york"), "new york"},
  };
  for (const Case& c : cases) {
    Queue(c.keys);
    emulated::PushKey(EnterKey);
    Text text(c.initial);
    EXPECT_EQ(Edit(text, 20, c.mode), EnterKey) << c.what;
    EXPECT_TRUE(text == c.want.c_str()) << c.what;
    EXPECT_EQ(FieldOnScreen(20), Field(c.want, 20)) << c.what;
  }
}

TEST_F(LineEditorTest, TheTextComesBackTrimmedWhicheverKeyEndsTheEdit) {
  struct Case {
    const char* what;
    const char* initial;
    const char* typed;
    uint8_t end;
    const char* want;
    const char* shown;  // the field is not redrawn after trimming
  } cases[] = {
      {"Esc after typing", "", "  hi there  ", EscKey, "hi there", "  hi there  "},
      {"Enter after typing", "", "  hi there  ", EnterKey, "hi there", "  hi there  "},
      {"Enter on an empty field", "", "", EnterKey, "", ""},
      {"Esc on an empty field", "", "", EscKey, "", ""},
      {"blanks only", "", "   ", EnterKey, "", "   "},
      {"a given text", "  ab  ", "", EnterKey, "ab", "  ab  "},
  };
  for (const Case& c : cases) {
    emulated::PushKeys(c.typed);
    emulated::PushKey(c.end);
    Text text(c.initial);
    EXPECT_EQ(Edit(text, 15), c.end) << c.what;
    EXPECT_TRUE(text == c.want) << c.what;
    EXPECT_EQ(FieldOnScreen(15), Field(c.shown, 15)) << c.what;
    EXPECT_FALSE(emulated::CursorVisible()) << c.what;
  }
}

TEST_F(LineEditorTest, AnExtendedKeyNeverEndsTheEdit) {
  // Scan codes that equal Enter and Esc, and 0, must not pass for them.
  for (uint8_t scan : {EnterKey, EscKey, ExtendedKey, F1Scan, UpScan, DownScan, PageUpScan}) {
    emulated::PushKey(ExtendedKey, scan);
  }
  emulated::PushKeys("x");
  emulated::PushKey(EscKey);
  Text text("ab");
  EXPECT_EQ(Edit(text, 10), EscKey);
  EXPECT_TRUE(text == "abx");
}

TEST_F(LineEditorTest, WhileWaitingTheCursorShowsAtTheInsertionPoint) {
  HideCursor();
  Queue({Ch('c'), Home, Right, End, Ch(EnterKey)});
  Text text("ab");
  Edit(text, 10);
  // Where the user saw the cursor as each key was pressed, as a position in
  // the field's text: after the text at first, then wherever the keys moved it.
  const int expected[] = {3, 4, 1, 2, 4};
  const auto& seen = emulated::CursorAtKeys();
  ASSERT_EQ(seen.size(), std::size(expected));
  for (size_t i = 0; i < seen.size(); ++i) {
    EXPECT_TRUE(seen[i].Visible) << "key " << i;
    EXPECT_EQ(seen[i].Row, ScreenRow) << "key " << i;
    EXPECT_EQ(seen[i].Column - ScreenColumn, expected[i]) << "key " << i;
  }
}

TEST_F(LineEditorTest, TheCursorIsHiddenAfterTheEdit) {
  ShowCursor();
  ASSERT_TRUE(emulated::CursorVisible());
  emulated::PushKey(EnterKey);
  Text text;
  Edit(text, 5);
  EXPECT_FALSE(emulated::CursorVisible());
  EXPECT_EQ(emulated::CursorEndLine(), CursorEnd);
}

TEST_F(LineEditorTest, AFieldWiderThanAText) {
  // 300 wide on the whole screen: drawn full width over four rows, the text
  // stops at its 255 characters and the key after beeps.
  SetWindow(1, 1, 80, 25);
  const std::vector<uint16_t> before = testing::ScreenCells(25);
  emulated::PushKeys("xy");
  emulated::PushKey(EnterKey);
  const std::string initial(254, 'a');
  Text text(initial.c_str());
  uint8_t key = 0;
  EditLine(1, 1, text, 300, 0, key);
  EXPECT_EQ(key, EnterKey);
  EXPECT_EQ(text.Length(), 255);
  EXPECT_TRUE(text == (initial + "x").c_str());
  ASSERT_EQ(emulated::Tones().size(), 1u);
  EXPECT_EQ(emulated::Tones()[0].Hertz, 200);
  EXPECT_EQ(RowText(1) + RowText(2) + RowText(3) + RowText(4, 1, 62), Field(initial + "x", 300));
  // The cursor stays just after the text; column 1 + 256 must not wrap round
  // to column 1.
  EXPECT_EQ(emulated::CursorScreenColumn(), 17);
  EXPECT_EQ(emulated::CursorScreenRow(), 4);
  const std::vector<uint16_t> after = testing::ScreenCells(25);
  EXPECT_TRUE(std::equal(after.begin() + 3 * 80 + 62, after.end(), before.begin() + 3 * 80 + 62))
      << "cells after the field changed";
}

TEST_F(LineEditorTest, AFieldWiderThanTheWindowStaysInsideIt) {
  // 40 columns wide: the field wraps over eight rows; the blanking after each
  // key must not run on along the screen past the window's right edge.
  SetWindow(11, 5, 50, 20);
  const std::vector<uint16_t> before = testing::ScreenCells(25);
  Queue({Ch('a'), Ch('b'), Ch('c'), Backspace, CtrlY, Ch('d')});
  emulated::PushKey(EnterKey);
  Text text;
  uint8_t key = 0;
  EditLine(1, 1, text, 300, 0, key);
  EXPECT_EQ(key, EnterKey);
  EXPECT_TRUE(text == "d");
  EXPECT_EQ(RowText(5, 11, 50), "[d" + std::string(38, ' '));
  EXPECT_EQ(RowText(12, 11, 32), std::string(21, ' ') + "]");
  const std::vector<uint16_t> after = testing::ScreenCells(25);
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      if (row >= 5 && row <= 20 && column >= 11 && column <= 50) continue;
      const size_t cell = (row - 1) * 80 + (column - 1);
      ASSERT_EQ(after[cell], before[cell]) << "cell " << column << ", " << row;
    }
  }
}

TEST_F(LineEditorTest, AFieldInTheWindowsBottomRightCornerDoesNotScrollIt) {
  // The "]" in the last cell of the last row: a console write there scrolled
  // the window up a row, the field and everything in it.
  SetWindow(11, 6, 70, 15);
  const std::vector<uint16_t> before = testing::ScreenCells(25);
  Queue(Typed("abc"));
  emulated::PushKey(EnterKey);
  Text text;
  uint8_t key = 0;
  EditLine(1, 10, text, 58, 0, key);
  EXPECT_EQ(key, EnterKey);
  EXPECT_TRUE(text == "abc");
  EXPECT_EQ(RowText(15, 11, 70), Field("abc", 58));
  const std::vector<uint16_t> after = testing::ScreenCells(25);
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      if (row == 15 && column >= 11 && column <= 70) continue;
      const size_t cell = (row - 1) * 80 + (column - 1);
      ASSERT_EQ(after[cell], before[cell]) << "cell " << column << ", " << row;
    }
  }
}

TEST_F(LineEditorTest, AFieldEndingAtTheWindowsRightEdgeOrOnePast) {
  // The window is 60 columns wide. A field from its column 1 that is 58 wide
  // ends with its "]" in the last column; one column wider, its blanks fill
  // the row and the "]" goes where the console's cursor went, the next row.
  struct Case {
    const char* what;
    int16_t width;
    std::string row;  // the field's row of the window
    char belowFirst;  // the first cell of the row below
  } cases[] = {
      {"in one row", 58, Field("ad", 58), 0},
      {"one column wider", 59, "[ad" + std::string(57, ' '), ']'},
  };
  for (const Case& c : cases) {
    const std::vector<uint16_t> before = testing::ScreenCells(25);
    Queue({Ch('a'), Ch('b'), Ch('c'), Backspace, Backspace, Ch('d'), Home, Right, Right});
    emulated::PushKey(EnterKey);
    Text text;
    uint8_t key = 0;
    EditLine(1, FieldRow, text, c.width, 0, key);
    EXPECT_TRUE(text == "ad") << c.what;
    EXPECT_EQ(RowText(ScreenRow, WindowLeft, 70), c.row) << c.what;
    const uint8_t below = emulated::CharAt(WindowLeft, ScreenRow + 1);
    EXPECT_EQ(below,
              c.belowFirst != 0 ? c.belowFirst : before[ScreenRow * 80 + WindowLeft - 1] & 0xFF)
        << c.what;
    EXPECT_EQ(emulated::CursorScreenColumn(), WindowLeft + 3) << c.what;
    EXPECT_EQ(emulated::CursorScreenRow(), ScreenRow) << c.what;
    // Nothing outside the window.
    const std::vector<uint16_t> after = testing::ScreenCells(25);
    for (int column = 1; column <= 80; ++column) {
      if (column >= WindowLeft && column <= 70) continue;
      for (int row = 1; row <= 25; ++row) {
        const size_t cell = (row - 1) * 80 + (column - 1);
        ASSERT_EQ(after[cell], before[cell]) << c.what << ": cell " << column << ", " << row;
      }
    }
  }
}

TEST_F(LineEditorTest, AFieldOfNoWidthIsEmptyAndEveryCharacterBeeps) {
  for (int16_t maxLen : {0, -1, -32768}) {
    emulated::PowerOn();
    InitScreen();
    testing::FillPattern(25);
    SetWindow(WindowLeft, WindowTop, 70, 15);
    CurrentAttr = FieldAttr;
    const std::vector<uint16_t> before = testing::ScreenCells(25);
    Queue({Ch('a'), Backspace, Del, CtrlY, Left, Right, End, Ch(' ')});
    emulated::PushKey(EnterKey);
    Text text("abc");
    EXPECT_EQ(Edit(text, maxLen), EnterKey) << maxLen;
    EXPECT_TRUE(text.Empty()) << maxLen;
    EXPECT_EQ(FieldOnScreen(0), "[]") << maxLen;
    EXPECT_EQ(CursorPos(), 1) << maxLen;
    EXPECT_EQ(emulated::Tones().size(), 2u) << maxLen;
    ExpectOnlyFieldChanged(before, 0, "no width");
  }
}

}  // namespace
}  // namespace textwin
