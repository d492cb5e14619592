// prompt's window tested as a user sees it, with the testing kit: the window
// run headless on the emulated PC, keys typed by text and by name, the
// screens compared with golden snapshots in snapshots/, the answer and the
// exit status checked as prompt's main would take them.
#include <gtest/gtest.h>
#include <textwin/testing.h>

#include <string>

#include <textwin/input/line_editor.h>
#include <tools/prompt/window.h>

namespace prompt {
namespace {

using textwin::testing::Pc;

std::string Chars(const textwin::Text& text) {
  return std::string(reinterpret_cast<const char*>(text.Bytes()), text.Length());
}

// Runs the window on `pc`; `answer` and `why` are written when it ends.
void Start(Pc& pc, const Question& question, textwin::Text& answer, twdialog::Message& why) {
  pc.Run([&question, &answer, &why] { return Ask(question, answer, why); });
}

TEST(PromptWindow, AsksUnderItsTitleAndAnswersTheTextTrimmed) {
  Pc pc;
  Question question;
  question.Title = "Name";
  question.Text = "ada";
  question.Mode = textwin::CapitaliseWords;
  textwin::Text answer;
  twdialog::Message why;
  Start(pc, question, answer, why);
  ASSERT_TRUE(pc.Waiting());
  pc.ExpectSnapshot("prompt_asks.txt");

  pc.Type(" lovelace  ");
  pc.ExpectSnapshot("prompt_typed.txt");  // the cursor after the blanks typed

  pc.Press("Enter");
  ASSERT_TRUE(pc.Ended());
  EXPECT_EQ(pc.ExitCode(), Entered);
  EXPECT_EQ(Chars(answer), "ada Lovelace");
  EXPECT_TRUE(why.Empty()) << why.Chars();
  // The screen as it was before: blank, the window's saved area freed.
  EXPECT_FALSE(pc.Shows(Hint));
  EXPECT_FALSE(pc.Shows("Name"));
  EXPECT_EQ(pc.LiveBlocks(), 0u);
}

// Keys in the field, and how each ends: the exit status and the answer.
TEST(PromptWindow, EditsWithTheLineEditorsKeysUntilEnterOrEsc) {
  struct Case {
    const char* what;
    const char* start;
    uint8_t width;
    uint8_t mode;
    const char* typed;
    const char* pressed;  // after the typed text
    const char* then;     // typed after those; Enter follows if nothing ended it
    int status;
    const char* answer;  // "kept" where Esc leaves it as it was
  };
  const Case cases[] = {
      {"Enter as it stands", "start", 30, 0, "", "Enter", "", Entered, "start"},
      {"Esc leaves the answer alone", "start", 30, 0, "more", "Esc", "", Cancelled, "kept"},
      {"editing keys", "abcdef", 30, 0, "", "Home Right Del End Backspace Ctrl+Left", "X", Entered,
       "Xacde"},
      {"Ctrl+Y clears", "gone", 30, 0, "", "Ctrl+Y", "new", Entered, "new"},
      {"blanks only come back empty", "", 30, 0, "   ", "Enter", "", Entered, ""},
      {"Tab and Shift+Tab stay in the field: no buttons", "x", 30, 0, "", "Tab Shift+Tab Tab", "y",
       Entered, "xy"},
      {"a full field keeps what fits", "", 3, 0, "abcdef", "Enter", "", Entered, "abc"},
      {"every letter capitalised", "", 30, textwin::CapitaliseAll, "new york", "Enter", "", Entered,
       "NEW YORK"},
      {"code page 437 letters as typed", "", 30, 0, "äiti", "Enter", "", Entered, "\x84iti"},
  };
  for (const Case& c : cases) {
    Pc pc;
    Question question;
    question.Text = c.start;
    question.Width = c.width;
    question.Mode = c.mode;
    textwin::Text answer = "kept";
    twdialog::Message why;
    Start(pc, question, answer, why);
    pc.Type(c.typed).Press(c.pressed);
    if (!pc.Ended()) pc.Type(c.then).Press("Enter");
    ASSERT_TRUE(pc.Ended()) << c.what;
    EXPECT_EQ(pc.ExitCode(), c.status) << c.what;
    EXPECT_EQ(Chars(answer), c.answer) << c.what;
  }
}

// The box grows to hold the title and the hint, never the field past its
// width; it is centred on 25 and 50 rows, and a full field beeps.
TEST(PromptWindow, TheFieldKeepsItsWidthInABoxCentredOnTheScreen) {
  struct Case {
    const char* what;
    uint8_t rows;
    const char* title;
    uint8_t width;
    int fieldRow;
    int fieldColumn;  // of its "["
    std::string field;
  };
  const Case cases[] = {
      {"a narrow field under the hint", 25, "", 3, 14, 27, "[   ]"},
      {"a wide field", 25, "", 70, 14, 5, "[" + std::string(70, ' ') + "]"},
      {"on 50 rows", 50, "Name", 3, 26, 27, "[   ]"},
  };
  for (const Case& c : cases) {
    Pc pc(3, c.rows);
    Question question;
    question.Title = c.title;
    question.Width = c.width;
    textwin::Text answer;
    twdialog::Message why;
    Start(pc, question, answer, why);
    ASSERT_TRUE(pc.Waiting()) << c.what;
    const int last = c.fieldColumn + static_cast<int>(c.field.size()) - 1;
    EXPECT_EQ(pc.Text(c.fieldRow, c.fieldColumn, last), c.field) << c.what << "\n" << pc.Screen();
    EXPECT_EQ(pc.Text(c.fieldRow - 2, c.fieldColumn, c.fieldColumn + 26), Hint) << c.what;
    pc.Type(std::string(c.width + 2, 'x'));
    EXPECT_EQ(pc.Tones().size(), 2u) << c.what;  // the two that did not fit
    pc.Press("Enter");
    ASSERT_TRUE(pc.Ended()) << c.what;
    EXPECT_EQ(Chars(answer), std::string(c.width, 'x')) << c.what;
  }
}

}  // namespace
}  // namespace prompt
