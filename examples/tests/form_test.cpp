// The form example tested as its users see it, with the testing kit: its
// main run on the emulated PC, keys typed by text and by name, the screens
// compared with golden snapshots in snapshots/.
#include <gtest/gtest.h>
#include <textwin/testing.h>

int FormMain();  // the form's main (form_main.cpp), built under this name

namespace {

using textwin::testing::Pc;

TEST(Form, FilledInAndShownUntilAKeyIsPressed) {
  Pc pc;
  pc.Run(FormMain);
  ASSERT_TRUE(pc.Waiting());
  pc.ExpectSnapshot("form_empty.txt");

  pc.Type("new york").Press("Ctrl+Left").Type("old ").Press("End").Type(" city").Press("Enter");
  pc.Type("fi-x").Press("Backspace").Type("sw").Press("Enter");
  pc.Type("  left as typed, äiti!  ").Press("Enter");
  pc.ExpectSnapshot("form_answers.txt");
  EXPECT_EQ(pc.LiveBlocks(), 2u);  // the form's window and the answers'

  pc.Press("F1");  // any key, an extended one too
  ASSERT_TRUE(pc.Ended());
  EXPECT_EQ(pc.ExitCode(), 0);
  EXPECT_EQ(pc.LiveBlocks(), 0u);
  EXPECT_TRUE(pc.Cursor().Visible);
  EXPECT_FALSE(pc.Shows("Name"));
}

TEST(Form, EscCancelsFromAnyField) {
  struct Case {
    const char* what;
    const char* keysBeforeEsc;
  } cases[] = {
      {"the first field", ""},
      {"the second field", "Enter"},
      {"the last field", "Enter Enter"},
  };
  for (const Case& c : cases) {
    Pc pc;
    pc.Run(FormMain);
    pc.Type("abc").Press(c.keysBeforeEsc).Type("xyz").Press("Esc");
    EXPECT_TRUE(pc.Shows("The form was cancelled.")) << c.what;
    EXPECT_FALSE(pc.Shows("You entered:")) << c.what;
    pc.Press("Enter");
    ASSERT_TRUE(pc.Ended()) << c.what;
    EXPECT_EQ(pc.ExitCode(), 1) << c.what;
  }
}

TEST(Form, AFullFieldBeepsAndKeepsItsText) {
  Pc pc;
  pc.Run(FormMain);
  pc.Press("Enter").Type("abcdefgh");  // the code field holds six
  EXPECT_EQ(pc.Text(11, 25, 32), "[ABCDEF]");
  ASSERT_EQ(pc.Tones().size(), 2u);
  for (const auto& tone : pc.Tones()) {
    EXPECT_EQ(tone.Hertz, 200);
    EXPECT_GE(tone.Stop - tone.Start, 20u);
  }
  EXPECT_EQ(pc.Cursor().Column, 32);  // after the text, on the "]"
  EXPECT_EQ(pc.Cursor().Row, 11);
}

TEST(Form, OnAMonochromeScreen) {
  Pc pc(7, 25);
  pc.Run(FormMain);
  pc.Type("ada").Press("Enter Enter Enter");
  pc.ExpectSnapshot("form_answers_mono.txt");
}

}  // namespace
