// twdialog's texts beyond code page 437 on a pseudo-terminal: what a script
// gives it shows on the model terminal exactly as given, and answers (tags,
// INIT, what is typed) come back byte for byte, through the glyphs the
// program loads into the PC's free bytes; past them a shown text takes
// stand-ins and an answer that cannot be kept exactly is refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pty_files.h"
#include "pty_session.h"

namespace textwin::testing {
namespace {

struct Outcome {
  int status = -1;
  std::string answer;  // standard error: the answer, or twdialog's message
  std::string screen;  // the model terminal while the box showed
  std::vector<std::string> faults;
  int bells = 0;
};

// Runs twdialog with `arguments`, waits until the screen shows `shows`,
// types `keys` and waits for the end.
Outcome Dialog(const std::vector<std::string>& arguments, const std::string& shows,
               const std::string& keys) {
  const std::string answerFile = TempFile("twdialog_text_answer");
  std::string command = "exec '" TEXTWIN_TWDIALOG "'";
  for (const std::string& argument : arguments)
    command += " '" + argument + "'";
  PtySession session(Shell(command + " 2>" + answerFile));
  Outcome run;
  EXPECT_TRUE(session.WaitFor(shows)) << shows << "\n" << session.Screen();
  run.screen = session.Screen();
  session.Type(keys);
  int status = 0;
  EXPECT_TRUE(session.WaitExit(status));
  run.status = PtySession::ShellStatus(status);
  run.answer = ReadFile(answerFile);
  run.faults = session.Model().Faults;
  run.bells = session.Model().Bells();
  return run;
}

TEST(TwdialogText, TagsAndTextsBeyondCodePage437ShowAndComeBackExactly) {
  struct Case {
    const char* what;
    std::vector<std::string> arguments;
    const char* shows;  // on the screen, exactly
    const char* keys;
    const char* answer;
  } cases[] = {
      {"a Cyrillic tag",
       {"--menu", "Выберите «цвет»:", "12", "50", "2", "красный", "Красный", "синий", "Синий"},
       "синий    Синий",
       "\x1b[B\r",
       "синий"},
      {"a Hungarian tag and typographic quotes and a dash in the text",
       {"--title", "Mérő", "--menu", "A “mérő” – válasszon:", "12", "50", "2", "hőmérő", "Hő",
        "nyomás", "Nyomás"},
       "A “mérő” – válasszon:",
       "\r",
       "hőmérő"},
      {"a default item beyond code page 437",
       {"--default-item", "ő", "--menu", "Betű:", "12", "40", "2", "a", "A", "ő", "Ő"},
       "ő  Ő",
       "\r",
       "ő"},
      {"an INIT kept and characters typed that the table lacks",
       {"--inputbox", "Имя:", "10", "40", "Ёж"},
       "[Ёж",
       "ик\xe2\x80\x9d\r",
       "Ёжик”"},
      {"a checklist's tags, quoted",
       {"--checklist", "Части:", "12", "40", "2", "ядро", "Ядро", "ON", "δ", "Дельта", "ON"},
       "[*] δ",
       "\r",
       "\"ядро\" \"δ\""},
  };
  for (const Case& c : cases) {
    const Outcome run = Dialog(c.arguments, c.shows, c.keys);
    EXPECT_EQ(run.status, 0) << c.what << ": " << run.answer;
    EXPECT_EQ(run.answer, c.answer) << c.what;
    EXPECT_TRUE(run.faults.empty()) << c.what << ": " << run.faults.front();
  }
}

// More distinct characters than free bytes: the text shown takes stand-ins
// where it has them, a character typed that finds no byte rings the bell,
// and a tag that cannot be kept is refused, named.
TEST(TwdialogText, PastTheFreeBytesATextTakesStandInsAndAnAnswerIsRefused) {
  // 96 Greek and Cyrillic letters beyond code page 437, more than the free bytes.
  std::string many;
  for (char32_t code = 0x0410; code < 0x0470; ++code) {
    many += static_cast<char>(0xC0 | code >> 6);
    many += static_cast<char>(0x80 | (code & 0x3F));
  }
  const Outcome shown = Dialog({"--msgbox", many + " “end”", "12", "70"}, "\"end\"", "\r");
  EXPECT_EQ(shown.status, 0) << shown.answer;
  EXPECT_NE(shown.screen.find("А"), std::string::npos) << "the first letters show as they are";

  // Typed, a character that has a byte comes back; one that finds none
  // rings the bell and is not taken.
  const Outcome typed = Dialog({"--inputbox", many, "14", "70"}, "[", "АѯБ\r");
  EXPECT_EQ(typed.status, 0) << typed.answer;
  EXPECT_EQ(typed.answer, "АБ");
  EXPECT_EQ(typed.bells, 1);

  const Outcome refused = Dialog({"--menu", many, "12", "70", "1", "ѯ", "x"}, "", "");
  EXPECT_EQ(refused.status, 255);
  EXPECT_NE(refused.answer.find("TAG: cannot show ѯ (U+046F"), std::string::npos) << refused.answer;
}

}  // namespace
}  // namespace textwin::testing
