// The editing of single keys and the trimming, on texts alone: no field is
// drawn, so the screen must not change, and only a refused character sounds.
#include <textwin/input/keys.h>
#include <textwin/input/line_editor.h>

#include <string>

#include "support/machine_test.h"

namespace textwin {
namespace {

using testing::MachineTest;

using LineEditorKeysTest = MachineTest;

// One character short of the 255 a text can hold, and exactly 255. With a field 300 wide, it is
// the text's own limit and not the field's width that refuses the next character.
const std::string Long254(254, 'a');
const std::string Long255(255, 'a');

// Positions count from 1 and go up to one past the text, where typing appends. A character goes in
// at the position and moves it one on: 'b' at 2 in "ac" gives "abc" with the position at 3. A
// refused character leaves text and position alone.
TEST_F(LineEditorKeysTest, CharacterKeys) {
  struct Case {
    const char* what;
    std::string text;
    // The field's width, which limits insertion only: Backspace and Ctrl+Y still work when the
    // text fills it. At 0 or below, every character typed is refused.
    int16_t maxLen;
    int16_t pos;
    uint8_t ch;
    std::string wantText;
    int16_t wantPos;
    bool beeps;
  } cases[] = {
      {"inserted before the cursor", "ac", 10, 2, 'b', "abc", 3, false},
      {"inserted at the start", "bc", 10, 1, 'a', "abc", 2, false},
      {"appended at the end", "ab", 10, 3, 'c', "abc", 4, false},
      {"a blank is a character", "ab", 10, 2, ' ', "a b", 3, false},
      {"byte FFh is a character", "", 10, 1, 0xFF, "\xFF", 2, false},
      {"the last place of the field", "ab", 3, 3, 'c', "abc", 4, false},
      {"full field: beep at the end", "abc", 3, 4, 'x', "abc", 4, true},
      {"full field: beep in the middle", "abc", 3, 2, 'x', "abc", 2, true},
      {"a field wider than 255 fills to 255", Long254, 300, 255, 'x', Long254 + "x", 256, false},
      {"and then beeps", Long255, 300, 256, 'x', Long255, 256, true},
      {"a field of width 0 beeps", "", 0, 1, 'x', "", 1, true},
      {"a negative width beeps", "", -5, 1, 'x', "", 1, true},
      {"Backspace deletes before the cursor", "abc", 10, 3, BackspaceKey, "ac", 2, false},
      {"Backspace at the end", "abc", 10, 4, BackspaceKey, "ab", 3, false},
      {"Backspace at position 1 does nothing", "abc", 10, 1, BackspaceKey, "abc", 1, false},
      {"Backspace in a full field", "abc", 3, 4, BackspaceKey, "ab", 3, false},
      {"Ctrl+Y empties the text", "abc", 10, 2, CtrlYKey, "", 1, false},
      {"Ctrl+Y in a full field", "abc", 3, 4, CtrlYKey, "", 1, false},
      {"Enter does nothing", "abc", 10, 2, EnterKey, "abc", 2, false},
      {"Esc does nothing", "abc", 10, 2, EscKey, "abc", 2, false},
      {"Ctrl+A does nothing", "abc", 10, 2, 1, "abc", 2, false},
      {"byte 1Fh does nothing", "abc", 10, 2, 0x1F, "abc", 2, false},
  };
  // Taken once before the cases and compared once after them, so a change made by any case fails
  // the test.
  const std::vector<uint16_t> screen = testing::ScreenCells(25);
  for (const Case& c : cases) {
    Text text(c.text.c_str());
    int16_t pos = c.pos;
    int16_t len = text.Length();
    // The list of tones grows from case to case, so each case counts from where the one before it
    // left off.
    const size_t tonesBefore = emulated::Tones().size();
    EditCharKey(c.ch, c.maxLen, pos, len, text);
    EXPECT_TRUE(text == c.wantText.c_str()) << c.what;
    EXPECT_EQ(len, static_cast<int16_t>(c.wantText.size())) << c.what;
    EXPECT_EQ(pos, c.wantPos) << c.what;
    // This must be an ASSERT: the lines below take the last tone, which is not there if the list
    // is empty.
    ASSERT_EQ(emulated::Tones().size(), tonesBefore + (c.beeps ? 1 : 0)) << c.what;
    if (c.beeps) {
      const emulated::Tone& beep = emulated::Tones().back();
      EXPECT_EQ(beep.Hertz, BeepHertz) << c.what;
      // The tone has already ended when EditCharKey returns, so no later call is needed to silence
      // it.
      EXPECT_FALSE(beep.Sounding) << c.what;
    }
  }
  EXPECT_EQ(testing::ScreenCells(25), screen);
}

TEST_F(LineEditorKeysTest, ABeepLastsAboutTwoHundredMilliseconds) {
  Text text("abc");
  int16_t pos = 4;
  int16_t len = 3;
  EditCharKey('x', 3, pos, len, text);
  ASSERT_EQ(emulated::Tones().size(), 1u);
  const emulated::Tone& beep = emulated::Tones()[0];
  // The delay waits for the clock's next step (up to 6 hundredths), then 20
  // hundredths, ending up to one more step late.
  EXPECT_GE(beep.Stop - beep.Start, 20u);
  // The longest case adds up to 6 + 20 + 6 = 32 hundredths.
  EXPECT_LE(beep.Stop - beep.Start, 32u);
}

// Word moves land on the first character of a word. In "abc def" the second word starts at 5, so
// Ctrl+Left goes from 8 to 5 and from 5 to 1. Ctrl+Right with no further word ahead goes to one
// past the text, here 8. With only blanks before the first word, Ctrl+Left stays on that word.
TEST_F(LineEditorKeysTest, ExtendedKeys) {
  struct Case {
    const char* what;
    std::string text;
    int16_t pos;
    uint8_t scan;
    int16_t wantPos;
    // Because empty stands for unchanged, a case in this table cannot expect a key to leave an
    // empty text.
    std::string wantText;  // empty: the text is unchanged
  } cases[] = {
      {"Home", "abc", 3, HomeScan, 1, ""},
      {"End", "abc", 1, EndScan, 4, ""},
      {"Left", "abc", 3, LeftScan, 2, ""},
      {"Left at position 1", "abc", 1, LeftScan, 1, ""},
      {"Right", "abc", 2, RightScan, 3, ""},
      {"Right after the text", "abc", 4, RightScan, 4, ""},
      {"Del deletes at the cursor", "abc", 2, DeleteScan, 2, "ac"},
      {"Del on the last character", "abc", 3, DeleteScan, 3, "ab"},
      {"Del after the text does nothing", "abc", 4, DeleteScan, 4, ""},
      {"Ctrl+Left from the end", "abc def", 8, CtrlLeftScan, 5, ""},
      {"Ctrl+Left from a word's start", "abc def", 5, CtrlLeftScan, 1, ""},
      {"Ctrl+Left from inside a word", "abc def", 7, CtrlLeftScan, 5, ""},
      {"Ctrl+Left from a blank", "abc def", 4, CtrlLeftScan, 1, ""},
      {"Ctrl+Left over several blanks", "ab   cd", 6, CtrlLeftScan, 1, ""},
      {"Ctrl+Left onto a word after blanks", "ab   cd", 8, CtrlLeftScan, 6, ""},
      {"Ctrl+Left stays on the first word after leading blanks", "  ab", 3, CtrlLeftScan, 3, ""},
      {"Ctrl+Left in an empty text", "", 1, CtrlLeftScan, 1, ""},
      {"Ctrl+Left: 84h and 94h are word characters", "\x84\x94 ab", 4, CtrlLeftScan, 1, ""},
      {"Ctrl+Right from the start", "abc def", 1, CtrlRightScan, 5, ""},
      {"Ctrl+Right from the last word", "abc def", 5, CtrlRightScan, 8, ""},
      {"Ctrl+Right from inside a word", "abc def", 2, CtrlRightScan, 5, ""},
      {"Ctrl+Right from a blank", "abc def", 4, CtrlRightScan, 5, ""},
      {"Ctrl+Right over trailing blanks", "ab   ", 1, CtrlRightScan, 6, ""},
      {"Ctrl+Right after the text", "abc", 4, CtrlRightScan, 4, ""},
      {"Ctrl+Right: 84h and 94h are word characters", "\x84\x94 ab", 1, CtrlRightScan, 4, ""},
      {"Ctrl+Right stops at a control byte", "a\x01 b", 1, CtrlRightScan, 2, ""},
      {"F1 does nothing", "abc", 2, F1Scan, 2, ""},
      {"Up does nothing", "abc", 2, UpScan, 2, ""},
      {"Insert does nothing", "abc", 2, InsertScan, 2, ""},
      {"scan code 13 does nothing", "abc", 2, EnterKey, 2, ""},
  };
  for (const Case& c : cases) {
    const std::string want = c.wantText.empty() ? c.text : c.wantText;
    Text text(c.text.c_str());
    int16_t pos = c.pos;
    int16_t len = text.Length();
    // The width of 10 is more than any text here needs, so no case depends on a full field.
    EditExtendedKey(c.scan, 10, pos, len, text);
    EXPECT_EQ(pos, c.wantPos) << c.what;
    EXPECT_TRUE(text == want.c_str()) << c.what;
    EXPECT_EQ(len, static_cast<int16_t>(want.size())) << c.what;
  }
  // Checked once after all cases: keys that have nothing to do, such as Left at position 1 or F1,
  // stay silent too.
  EXPECT_TRUE(emulated::Tones().empty());
}

// Blanks go from both ends and the text is changed in place. The long cases fill a text to its 255
// characters: 200 blanks, "x" and 54 blanks must come down to "x" alone.
TEST_F(LineEditorKeysTest, TrimSpaces) {
  struct Case {
    const char* what;
    // In the case with tabs and FFh bytes the literal is split after \xFF, because a hex escape
    // takes in every hex digit that follows and would swallow the "ab".
    std::string text;
    std::string want;
  } cases[] = {
      {"empty", "", ""},
      {"one blank", " ", ""},
      {"blanks only", "    ", ""},
      {"255 blanks", std::string(255, ' '), ""},
      {"two blanks each side", "  ab  ", "ab"},
      {"leading only", "   ab", "ab"},
      {"trailing only", "ab   ", "ab"},
      {"inner blanks stay", " a  b ", "a  b"},
      {"one character", "x", "x"},
      {"only 20h is a blank",
       "\t\xFF"
       "ab\xFF\t",
       "\t\xFF"
       "ab\xFF\t"},
      {"a long text", std::string(200, ' ') + "x" + std::string(54, ' '), "x"},
  };
  for (const Case& c : cases) {
    Text text(c.text.c_str());
    TrimSpaces(text);
    // The comparison yields only true or false, so the message adds the length to show how much
    // was trimmed.
    EXPECT_TRUE(text == c.want.c_str()) << c.what << ": got length " << int(text.Length());
  }
}

}  // namespace
}  // namespace textwin
