// twdialog's boxes on the emulated PC: how texts wrap, where boxes go and
// how large they are, the screen beneath given back, the gauge's screen as
// its input arrives, a form's fields and an input menu's renaming.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <platform/emulated/emulated_pc.h>
#include <textwin/textwin.h>
#include <tools/twdialog/command_line.h>
#include <tools/twdialog/field.h>
#include <tools/twdialog/show.h>
#include <tools/twdialog/views.h>
#include <tools/twdialog/wrap.h>

#include "box_test.h"
#include "fake_host.h"
#include "support/machine_test.h"

namespace twdialog {
namespace {

using textwin::emulated::RowText;
using textwin::testing::FillPattern;
using textwin::testing::RowAttrs;
using textwin::testing::ScreenCells;

// --- Wrapping ---

std::vector<std::string> Wrapped(const std::string& text, uint8_t width, bool escapes) {
  const Bytes bytes{reinterpret_cast<const uint8_t*>(text.data()),
                    static_cast<uint32_t>(text.size())};
  // Called first with no room, WrapText just returns how many lines there are; the second call
  // fills a vector of exactly that size.
  std::vector<Line> lines(WrapText(bytes, width, escapes, nullptr, 0));
  WrapText(bytes, width, escapes, lines.data(), static_cast<uint32_t>(lines.size()));
  std::vector<std::string> out;
  for (const Line& line : lines)
    out.push_back(text.substr(line.Start, line.Length));
  return out;
}

TEST(WrapText, BreaksAtWordsLinesAndEscapes) {
  // In the third case "one two" takes 7 of the 9 columns and " three" would make 13, so the line
  // ends there; "three four" is 10 wide and is broken as well. In the split case ten letters in a
  // width of 4 give pieces of 4, 4 and 2, and "xy" starts a new line because "ij xy" would take 5.
  struct Case {
    const char* what;
    std::string text;
    uint8_t width;
    bool escapes;
    std::vector<std::string> lines;
  } cases[] = {
      {"fits", "short text", 20, true, {"short text"}},
      {"exactly the width", "abcde fghij", 11, true, {"abcde fghij"}},
      {"at the last blank that fits", "one two three four", 9, true, {"one two", "three", "four"}},
      {"blanks at a wrap are not shown", "one    two", 5, true, {"one", "two"}},
      {"a word wider than the box is split",
       "abcdefghij xy",
       4,
       true,
       {"abcd", "efgh", "ij", "xy"}},
      {"backslash n breaks", "a\\nb", 10, true, {"a", "b"}},
      {"backslash n kept as text without escapes", "a\\nb", 10, false, {"a\\nb"}},
      {"a line break breaks", "a\nb", 10, false, {"a", "b"}},
      {"an empty line is kept", "a\n\nb", 10, true, {"a", "", "b"}},
      {"a final line break adds no line", "a\n", 10, true, {"a"}},
      {"the text's own indent is kept", "  indented", 20, true, {"  indented"}},
      {"trailing blanks are dropped", "end   ", 20, true, {"end"}},
      {"empty text has no lines", "", 10, true, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Wrapped(c.text, c.width, c.escapes), c.lines) << c.what;
}

TEST(WrapText, WidestLineIsMeasuredBeforeWrapping) {
  const std::string text = "ab\\nabcdef  \nabc";
  const Bytes bytes{reinterpret_cast<const uint8_t*>(text.data()),
                    static_cast<uint32_t>(text.size())};
  // With escapes the lines are "ab", "abcdef" and "abc"; the two blanks before the line break do
  // not count, or this would be 8.
  EXPECT_EQ(WidestLine(bytes, true), 6u);
  EXPECT_EQ(WidestLine(bytes, false), 10u);  // "ab\nabcdef" is one line
}

// --- Boxes on the screen ---

// Where the frame's corners land, for sizes and placements; an infobox
// stays on the screen, so it shows them.
TEST_F(BoxTest, SizesAndPlacesTheBox) {
  struct Case {
    const char* what;
    std::vector<const char*> words;
    int left, top, right, bottom;
  } cases[] = {
      {"centred", {"--infobox", "Hello", "8", "30"}, 26, 9, 55, 16},
      {"odd sizes round to the top left", {"--infobox", "Hello", "7", "31"}, 25, 10, 55, 16},
      {"larger than the screen is cut to it", {"--infobox", "Hello", "100", "200"}, 1, 1, 80, 25},
      {"below the backtitle",
       {"--backtitle", "B", "--infobox", "Hello", "24", "40"},
       21,
       2,
       60,
       25},
      {"top left", {"--topleft", "--infobox", "Hello", "8", "30"}, 1, 1, 30, 8},
      {"top left under a backtitle",
       {"--topleft", "--backtitle", "B", "--infobox", "Hello", "8", "30"},
       1,
       2,
       30,
       9},
      {"0 0 fits the text", {"--infobox", "Twelve chars", "0", "0"}, 33, 11, 48, 14},
      {"0 0 fits a title wider than the text",
       {"--title", "A title much wider", "--infobox", "Hi", "0", "0"},
       28,
       11,
       53,
       14},
      {"too small grows to hold a line", {"--infobox", "Hello", "1", "1"}, 35, 11, 46, 14},
  };
  for (const Case& c : cases) {
    textwin::emulated::PowerOn();
    EXPECT_EQ(Show(c.words), StatusOk) << c.what;
    EXPECT_EQ(RowText(c.top, c.left, c.left), "\xC9") << c.what;       // ╔
    EXPECT_EQ(RowText(c.bottom, c.right, c.right), "\xBC") << c.what;  // ╝
    textwin::RestoreScreen();
  }
}

TEST_F(BoxTest, InfoboxShowsTitleTextAndShadowAndStaysOpen) {
  Show({"--title", "Note", "--infobox", "Working\\nhard", "8", "30"});
  EXPECT_EQ(textwin::OpenWindowCount(), 1);
  const std::string line(10, '\xCD');  // ═
  EXPECT_EQ(RowText(9, 26, 55), "\xC9" + line + "\xB5 Note \xC6" + line + "\xBB");
  // As whiptail, a blank row under the frame.
  EXPECT_EQ(RowText(10, 28, 34), "       ");
  EXPECT_EQ(RowText(11, 28, 34), "Working");
  EXPECT_EQ(RowText(12, 28, 31), "hard");
  // Black on cyan inside, the dark grey shadow two columns right and below.
  EXPECT_EQ(RowAttrs(10, 27, 27), std::vector<uint8_t>{0x30});
  EXPECT_EQ(RowAttrs(10, 56, 57), (std::vector<uint8_t>{0x08, 0x08}));
  EXPECT_EQ(RowAttrs(17, 28, 57), std::vector<uint8_t>(30, 0x08));
  textwin::RestoreScreen();
}

TEST_F(BoxTest, TheScreenBeneathComesBackOrIsLeftCleared) {
  FillPattern(25);
  const auto before = ScreenCells(25);
  const auto cursor = textwin::pc::ReadCursor();
  // The key must be waiting before Show is called, as Show does not return until the box is
  // answered.
  textwin::emulated::PushKeys("\r");
  EXPECT_EQ(Show({"--backtitle", "Back", "--yesno", "Sure?", "8", "30"}), StatusOk);
  EXPECT_EQ(ScreenCells(25), before);
  EXPECT_EQ(textwin::pc::ReadCursor().Row, cursor.Row);
  EXPECT_EQ(textwin::pc::ReadCursor().Column, cursor.Column);

  textwin::emulated::PushKeys("\r");
  Show({"--clear", "--msgbox", "Hello", "8", "30"});
  EXPECT_NE(ScreenCells(25), before);
  // Row 12 passes through the box, rows 9 to 16, so a blank row shows that both the box and the
  // pattern are gone.
  EXPECT_EQ(RowText(12), std::string(80, ' '));
}

TEST_F(BoxTest, GaugeShowsEachPercentageAndTextAsItArrives) {
  fake::SetInput({"30", "XXX", "75", "Second step", "XXX", "junk", "100"});
  EXPECT_EQ(Show({"--gauge", "First step", "8", "40", "5"}), StatusOk);
  const auto& screens = fake::ScreensAtReads();
  ASSERT_EQ(screens.size(), 8u);  // one before each line, one at the end
  auto shows = [&](size_t read, const std::string& text) {
    return screens[read].find(text) != std::string::npos;
  };
  EXPECT_TRUE(shows(0, "First step") && shows(0, " 5% ")) << screens[0];
  // The bar fills its track: at 5% of 36 columns one cell lit, the rest the
  // track's.
  const uint8_t gaugeRow = 12;
  const auto bar = fake::AttrsAtReads()[0].substr((gaugeRow - 1) * 80 + 22, 36);
  EXPECT_EQ(bar, std::string(1, '\x1F') + std::string(35, static_cast<char>(QuietAttr)));
  EXPECT_TRUE(shows(1, "30%")) << screens[1];
  // Inside XXX ... XXX nothing changes until the closing XXX.
  EXPECT_TRUE(shows(4, "75%") && shows(4, "First step")) << screens[4];
  EXPECT_TRUE(shows(5, "75%") && shows(5, "Second step") && !shows(5, "First step")) << screens[5];
  EXPECT_TRUE(shows(6, "75%")) << "a line that is not a number changes nothing";
  EXPECT_TRUE(shows(7, "100%")) << screens[7];
}

TEST_F(BoxTest, GaugeGrowsForALaterTextOfMoreLines) {
  const std::vector<uint16_t> before = ScreenCells(25);
  fake::SetInput({"XXX", "50", "Line one", "Line two", "Line three", "Line four", "XXX", "60"});
  EXPECT_EQ(Show({"--gauge", "Short", "7", "40", "0"}), StatusOk);
  const std::string& last = fake::ScreensAtReads().back();
  for (const char* line : {"Line one", "Line two", "Line three", "Line four", "60%"}) {
    EXPECT_NE(last.find(line), std::string::npos) << line << " is missing from\n" << last;
  }
  EXPECT_EQ(ScreenCells(25), before) << "the grown box is taken down as the first was";
}

// The screen and its attributes at the first key a box waits for beyond
// those given; the box is then left with Esc.
struct Seen {
  std::vector<std::string> rows;
  std::vector<std::vector<uint8_t>> attrs;
};
Seen seen;
void KeepScreen() {
  seen = {};
  for (uint16_t row = 1; row <= 25; ++row) {
    seen.rows.push_back(RowText(row));
    seen.attrs.push_back(RowAttrs(row, 1, 80));
  }
  textwin::emulated::PushKeys("\x1B");
}

// The attribute of the first cell of `text` where it shows; 0 where it does not.
uint8_t AttrOf(const std::string& text) {
  for (size_t row = 0; row < seen.rows.size(); ++row) {
    const size_t at = seen.rows[row].find(text);
    if (at != std::string::npos) return seen.attrs[row][at];
  }
  return 0;
}

TEST_F(BoxTest, LooksAsWhiptailsBoxesDo) {
  constexpr uint8_t Window = 0x30, Lit = 0x1F, Quiet = QuietAttr;
  textwin::emulated::OnKeysRunOut(KeepScreen);
  // An empty title draws its bar; a blank row under the frame of a message.
  Show({"--title", "", "--msgbox", "Hello", "8", "30"});
  EXPECT_EQ(seen.rows[8].substr(25, 30),
            "\xC9" + std::string(12, '\xCD') + "\xB5  \xC6" + std::string(12, '\xCD') + "\xBB");
  EXPECT_EQ(seen.rows[9].substr(27, 5), "     ");
  EXPECT_EQ(seen.rows[10].substr(27, 5), "Hello");

  // The list's current item lit while the list has the focus; once a button
  // has it, the button lit and the item marked in a colour of its own.
  textwin::emulated::PushKey(0, textwin::DownScan);
  Show({"--menu", "Choose", "12", "30", "3", "a", "A", "b", "B"});
  EXPECT_EQ(AttrOf("b  B"), Lit);
  EXPECT_EQ(AttrOf("a  A"), Window);
  EXPECT_EQ(AttrOf("<Ok>"), Window);
  textwin::emulated::PushKey(0, textwin::DownScan);
  textwin::emulated::PushKeys("\t");
  Show({"--menu", "Choose", "12", "30", "3", "a", "A", "b", "B"});
  EXPECT_EQ(AttrOf("b  B"), Quiet);
  EXPECT_EQ(AttrOf("<Ok>"), Lit);
  EXPECT_EQ(AttrOf("<Cancel>"), Window);
  textwin::emulated::OnKeysRunOut(nullptr);
}

// The row of `text` as it shows, empty where it does not.
std::string RowWith(const std::string& text) {
  for (const std::string& row : seen.rows) {
    if (row.find(text) != std::string::npos) return row;
  }
  return "";
}

// A tree's labels indented a line a level; a build list's two lists side by
// side, the one the cursor is in lit.
TEST_F(BoxTest, TreesIndentTheirLabelsAndBuildListsShowTwoLists) {
  constexpr uint8_t Window = 0x30, Lit = 0x1F;
  textwin::emulated::OnKeysRunOut(KeepScreen);
  Show({"--treeview", "Pick", "14", "40", "3", "a", "Root", "off", "0", "b", "Child", "on", "1",
        "c", "Leaf", "off", "2"});
  EXPECT_NE(RowWith("( ) Root"), "");
  EXPECT_NE(RowWith("(*) \xB3  Child"), "");
  EXPECT_NE(RowWith("( ) \xB3  \xB3  Leaf"), "");

  textwin::emulated::PushKeys("$");
  Show({"--buildlist", "Pick", "14", "50", "3", "a", "Alpha", "on", "b", "Beta", "off", "c",
        "Gamma", "on"});
  const std::string row = RowWith("Beta");
  ASSERT_NE(row.find("Alpha"), std::string::npos) << row;
  EXPECT_GT(row.find("Alpha"), row.find("Beta") + 4) << "the chosen on the right: " << row;
  EXPECT_NE(RowWith("Gamma").find("Gamma"), std::string::npos);
  EXPECT_EQ(AttrOf("Alpha"), Lit) << "$ took the cursor to the right list's first";
  EXPECT_EQ(AttrOf("Beta"), Window);
  textwin::emulated::OnKeysRunOut(nullptr);
}

// A box too small for its question and its list keeps the question whole and
// shrinks the list; the list scrolls.
TEST_F(BoxTest, TheListShrinksBeforeTheQuestionScrolls) {
  textwin::emulated::OnKeysRunOut(KeepScreen);
  Show({"--menu", "one\\ntwo\\nthree\\nfour\\nfive", "14", "40", "20", "a", "A", "b", "B", "c", "C",
        "d", "D", "e", "E"});
  std::string shown;
  for (const std::string& row : seen.rows)
    shown += row + "\n";
  for (const char* line : {"one", "five", "a  A", "c  C"})
    EXPECT_NE(shown.find(line), std::string::npos) << line << "\n" << shown;
  EXPECT_EQ(shown.find("d  D"), std::string::npos) << "three rows are left for the list\n" << shown;
  textwin::emulated::OnKeysRunOut(nullptr);
}

// The field scrolls: a password of 300 typed into a box 31 wide comes back
// whole, the brackets marking the hidden part; past the field's room each
// key is refused with a beep, and the frame says so until a key changes the
// line again.
TEST_F(BoxTest, AFieldHoldsWhatIsTypedAndSaysWhenItIsFull) {
  std::string typed;
  for (int i = 0; i < 300; ++i)
    typed += static_cast<char>('a' + i % 26);
  textwin::emulated::PushKeys((typed + "\r").c_str());
  EXPECT_EQ(Show({"--passwordbox", "Secret?", "10", "31"}), StatusOk);
  EXPECT_EQ(answer_, typed);

  textwin::emulated::PowerOn();
  const std::string full(FieldCapacity + 5, 'x');
  textwin::emulated::PushKeys(full.c_str());
  textwin::emulated::OnKeysRunOut([] {
    static bool once = false;
    const std::string bottom = RowText(16, 26, 55);
    if (!once) {
      // While full: the note on the frame, the line's start hidden.
      EXPECT_NE(bottom.find("Full: 4096 characters"), std::string::npos) << bottom;
      EXPECT_EQ(RowText(12, 28, 28), "\x11");  // ◄
      textwin::emulated::PushKey(textwin::BackspaceKey);
      once = true;
    } else {
      EXPECT_EQ(bottom.find("Full"), std::string::npos) << "the note goes with the next change";
      textwin::emulated::PushKey(textwin::EnterKey);
    }
  });
  EXPECT_EQ(Show({"--inputbox", "Name?", "8", "30"}), StatusOk);
  EXPECT_EQ(answer_, std::string(FieldCapacity - 1, 'x'));
  EXPECT_EQ(textwin::emulated::Tones().size(), 5u) << "a beep for each of the five refused";
}

// The gauge's bar: a cell lit for each whole share of it the percentage
// reaches, never rounded up, so 100% alone lights it all.
TEST_F(BoxTest, TheGaugeLightsTheCellsItsPercentageFillsWhole) {
  struct Case {
    const char* percent;
    size_t lit;  // of the 36 cells of a 40-wide box's bar
  } cases[] = {{"0", 0}, {"33", 11}, {"50", 18}, {"67", 24}, {"99", 35}, {"100", 36}};
  for (const Case& c : cases) {
    textwin::emulated::PowerOn();
    fake::SetInput({});
    EXPECT_EQ(Show({"--gauge", "Working", "8", "40", c.percent}), StatusOk) << c.percent;
    ASSERT_EQ(fake::AttrsAtReads().size(), 1u);
    const uint8_t gaugeRow = 12;
    const auto bar = fake::AttrsAtReads()[0].substr((gaugeRow - 1) * 80 + 22, 36);
    EXPECT_EQ(bar,
              std::string(c.lit, '\x1F') + std::string(36 - c.lit, static_cast<char>(QuietAttr)))
        << c.percent << "%";
  }
}

// A list that shows all its items has no scroll marks beside it; one that
// shows some has the mark on the side where more are.
TEST_F(BoxTest, ScrollMarksOnlyWhereTheListGoesOn) {
  struct Case {
    const char* what;
    std::vector<const char*> words;
    bool up, down;
  } cases[] = {
      {"all shown",
       {"--menu", "Pick", "15", "40", "3", "a", "A", "b", "B", "c", "C"},
       false,
       false},
      {"a list taller than its rows",
       {"--menu", "Pick", "15", "40", "2", "a", "A", "b", "B", "c", "C"},
       false,
       true},
      {"radiolist, all shown",
       {"--radiolist", "Pick", "15", "40", "2", "a", "A", "on", "b", "B", "off"},
       false,
       false},
  };
  for (const Case& c : cases) {
    textwin::emulated::PowerOn();
    textwin::emulated::OnKeysRunOut(KeepScreen);
    Show(c.words);
    std::string screen;
    for (const std::string& row : seen.rows)
      screen += row + "\n";
    EXPECT_EQ(screen.find('\x18') != std::string::npos, c.up) << c.what << "\n" << screen;
    EXPECT_EQ(screen.find('\x19') != std::string::npos, c.down) << c.what << "\n" << screen;
  }
  textwin::emulated::OnKeysRunOut(nullptr);
}

// The screen and the cursor when the box first waits beyond the keys
// given; later waits are answered with Esc alone.
textwin::emulated::CursorAtKey firstCursor;
void KeepFirstScreen() {
  if (!seen.rows.empty()) return textwin::emulated::PushKeys("\x1B");
  firstCursor = {textwin::emulated::CursorScreenColumn(), textwin::emulated::CursorScreenRow(),
                 textwin::emulated::CursorVisible()};
  KeepScreen();
}

// Where a text shows: its 1-based column and row, or 0 0.
std::pair<int, int> WhereIs(const std::string& text) {
  for (size_t row = 0; row < seen.rows.size(); ++row) {
    const size_t at = seen.rows[row].find(text);
    if (at != std::string::npos) return {static_cast<int>(at) + 1, static_cast<int>(row) + 1};
  }
  return {0, 0};
}

// A form's labels and fields stand where the script puts them; the field in
// focus is lit with the cursor at its start, the others marked quietly, a
// read-only field shown as text and a hidden one as marks.
TEST_F(BoxTest, AFormShowsItsFieldsWhereTheScriptPutsThem) {
  constexpr uint8_t Window = 0x30, Lit = 0x1F, Quiet = QuietAttr;
  seen = {};
  textwin::emulated::OnKeysRunOut(KeepFirstScreen);
  EXPECT_EQ(Show({"--mixedform", "Account", "12", "40",   "0",                       //
                  "Name:",       "1",       "1",  "ada",  "1", "8", "10", "0", "0",  //
                  "UID:",        "2",       "1",  "1000", "2", "8", "0",  "0", "0",  //
                  "Key:",        "3",       "1",  "pw",   "3", "8", "6",  "0", "1"}),
            StatusEsc);
  const auto name = WhereIs("Name:  ada");
  ASSERT_NE(name.first, 0);
  EXPECT_EQ(WhereIs("UID:   1000"), std::make_pair(name.first, name.second + 1));
  EXPECT_EQ(WhereIs("Key:   **"), std::make_pair(name.first, name.second + 2));
  EXPECT_EQ(WhereIs("pw").first, 0) << "a hidden field shows marks only";
  EXPECT_EQ(AttrOf("ada"), Lit);
  EXPECT_EQ(AttrOf("1000"), Window);
  EXPECT_EQ(AttrOf("**"), Quiet);
  const auto& cursor = firstCursor;
  EXPECT_EQ(cursor.Column, name.first + 7);
  EXPECT_EQ(cursor.Row, name.second);
  EXPECT_TRUE(cursor.Visible);
  textwin::emulated::OnKeysRunOut(nullptr);
}

// A form taller than its area shows the rows around the field in focus,
// with a mark beside the area on each side where more rows are.
TEST_F(BoxTest, AFormTallerThanItsAreaScrollsToTheFieldInFocus) {
  std::vector<const char*> words = {"--form", "Users", "0", "0", "3"};
  const char* labels[] = {"L1:", "L2:", "L3:", "L4:", "L5:"};
  const char* rows[] = {"1", "2", "3", "4", "5"};
  for (int i = 0; i < 5; ++i) {
    for (const char* word : {labels[i], rows[i], "1", "v", rows[i], "5", "8", "0"})
      words.push_back(word);
  }
  struct Case {
    const char* what;
    int downs;
    const char* top;
    const char* bottom;
    bool up, down;
  } cases[] = {
      {"the first rows", 0, "L1:", "L3:", false, true},
      {"a row on", 3, "L2:", "L4:", true, true},
      {"the last rows", 6, "L3:", "L5:", true, false},
  };
  for (const Case& c : cases) {
    textwin::emulated::PowerOn();
    seen = {};
    textwin::emulated::OnKeysRunOut(KeepFirstScreen);
    for (int i = 0; i < c.downs; ++i)
      textwin::emulated::PushKey(0, textwin::DownScan);
    Show(words);
    const auto top = WhereIs(c.top), bottom = WhereIs(c.bottom);
    ASSERT_NE(top.second, 0) << c.what;
    EXPECT_EQ(bottom.second, top.second + 2) << c.what;
    const std::string upRow = seen.rows[top.second - 1], downRow = seen.rows[bottom.second - 1];
    EXPECT_EQ(upRow.find('\x18') != std::string::npos, c.up) << c.what << "\n" << upRow;
    EXPECT_EQ(downRow.find('\x19') != std::string::npos, c.down) << c.what << "\n" << downRow;
  }
  textwin::emulated::OnKeysRunOut(nullptr);
}

// Rename edits the input menu's current item in place: the cursor on the
// first character of its text, what is typed shown there.
TEST_F(BoxTest, AnInputMenuRenamesItsItemInPlace) {
  seen = {};
  textwin::emulated::OnKeysRunOut(KeepFirstScreen);
  textwin::emulated::PushKey(0, textwin::DownScan);
  textwin::emulated::PushKeys("\t\rx");
  Show({"--inputmenu", "Account", "14", "40", "4", "a", "one", "b", "two"});
  const auto edited = WhereIs("b  xtwo");
  ASSERT_NE(edited.first, 0);
  EXPECT_EQ(AttrOf("xtwo"), 0x1F);
  EXPECT_NE(WhereIs("<Rename>").first, 0);
  const auto& cursor = firstCursor;
  EXPECT_EQ(cursor.Column, edited.first + 4) << "after the x, on the t";
  EXPECT_EQ(cursor.Row, edited.second);
  EXPECT_TRUE(cursor.Visible);
  textwin::emulated::OnKeysRunOut(nullptr);
}

}  // namespace
}  // namespace twdialog
