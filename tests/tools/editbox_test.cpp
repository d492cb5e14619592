// The editbox on the emulated PC: what its area shows (tabs to their stops,
// the cursor's line scrolled sideways), the keys dialog's own does not
// have or cannot show side by side (Del joining lines, a line or text
// without room), and the files it refuses rather than cut.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <platform/emulated/emulated_pc.h>
#include <textwin/textwin.h>
#include <tools/twdialog/command_line.h>
#include <tools/twdialog/edit_text.h>
#include <tools/twdialog/show.h>

#include "fake_host.h"
#include "support/machine_test.h"

namespace twdialog {
namespace {

using textwin::emulated::PushKey;
using textwin::emulated::PushKeys;
using textwin::emulated::RowText;
using textwin::testing::MachineTest;

// A key of the keyboard: a character, or 0 and a scan code.
struct Key {
  uint8_t ch, scan;
};
constexpr Key Tab{textwin::TabKey, 0}, Enter{textwin::EnterKey, 0};
constexpr Key Backspace{textwin::BackspaceKey, 0}, Del{0, textwin::DeleteScan};
constexpr Key Down{0, textwin::DownScan}, End{0, textwin::EndScan};
constexpr Key Right{0, textwin::RightScan};

void Push(const std::vector<Key>& keys) {
  for (const Key& key : keys)
    PushKey(key.ch, key.scan);
}

class EditboxTest : public MachineTest {
 protected:
  // The fake host takes FILE for the file's text. The box is 12 rows of 40
  // columns at (21, 7): its lines from row 9, column 24, 34 columns wide.
  int Edit(const std::string& file, const char* height = "12", const char* width = "40") {
    file_ = file;
    std::vector<const char*> words = {"twdialog", "--editbox", file_.c_str(), height, width};
    store_.Reset(storage_.data(), static_cast<uint32_t>(storage_.size()));
    request_ = Request();
    Message error;
    if (ParseCommandLine(static_cast<int>(words.size()), words.data(), store_, request_, error) !=
        Parsed::Run) {
      why_ = error.Chars();
      return StatusEsc;
    }
    Bytes answer;
    Message why;
    const int status = ShowBox(request_, store_, answer, why, true);
    answer_.assign(reinterpret_cast<const char*>(answer.Data), answer.Length);
    why_ = why.Chars();
    return status;
  }
  // Once the keys are read: the area's rows and the cursor in `seen`, then
  // Tab Enter.
  static std::vector<std::string> seen;
  static void LookThenAnswer() {
    seen.clear();
    textwin::emulated::OnKeysRunOut([] {
      for (int row = 9; row <= 14; ++row)
        seen.push_back(RowText(row, 24, 57));
      seen.push_back(std::to_string(textwin::emulated::CursorScreenColumn()) + "," +
                     std::to_string(textwin::emulated::CursorScreenRow()));
      textwin::emulated::OnKeysRunOut(nullptr);
      Push({Tab, Enter});
    });
  }

  std::vector<uint8_t> storage_ = std::vector<uint8_t>(1 << 20);
  Store store_;
  Request request_;
  std::string file_, answer_, why_;
};

std::vector<std::string> EditboxTest::seen;

std::string Padded(const std::string& text) { return text + std::string(34 - text.size(), ' '); }

TEST_F(EditboxTest, ShowsTabsAtTheirStopsAndScrollsTheCursorsLineAlone) {
  const std::string longLine = "0123456789abcdefghijklmnopqrstuvwxyz0123456789";
  Push({End, Down, End});
  LookThenAnswer();
  const std::vector<std::string>& rows = seen;
  ASSERT_EQ(Edit("a\tb\tc\n" + longLine + "\nlast"), StatusOk);
  ASSERT_EQ(rows.size(), 7u);
  EXPECT_EQ(rows[0], Padded("a       b       c"));
  // The cursor after the line's end, in the area's last column.
  EXPECT_EQ(rows[1], Padded(longLine.substr(longLine.size() - 33)));
  EXPECT_EQ(rows[2], Padded("last"));
  EXPECT_EQ(rows[6], "57,10");
  EXPECT_EQ(answer_, "a\tb\tc\n" + longLine + "\nlast\n") << "tabs stay tabs";
}

// Keys on a text, table by table: the keys, then Tab Enter, answer OK.
TEST_F(EditboxTest, JoinsSplitsAndRefusesWhatFindsNoRoom) {
  const std::string full(textwin::Text::Capacity, 'f');
  struct Case {
    const char* what;
    std::string file;
    std::vector<Key> keys;
    std::string typed;  // after the keys
    std::string answer;
    size_t beeps;
  } cases[] = {
      {"Del at a line's end joins the next", "ab\ncd\nef", {End, Del}, "", "abcd\nef\n", 0},
      {"Del at the last line's end does nothing", "ab", {End, Del}, "", "ab\n", 0},
      {"Backspace at the first line's start does nothing", "ab", {Backspace}, "", "ab\n", 0},
      {"Enter splits, Backspace joins again",
       "abcd",
       {Right, Right, Enter, Backspace},
       "",
       "abcd\n",
       0},
      {"Enter splits", "abcd", {Right, Enter}, "", "a\nbcd\n", 0},
      {"a full line refuses a character", full, {End}, "x", full + "\n", 1},
      {"a join past a full line is refused",
       full + "\nab",
       {Down, Backspace},
       "",
       full + "\nab\n",
       1},
      {"Del's join too", full + "\nab", {End, Del}, "", full + "\nab\n", 1},
  };
  for (const Case& c : cases) {
    textwin::emulated::PowerOn();
    Push(c.keys);
    PushKeys(c.typed.c_str());
    Push({Tab, Enter});
    EXPECT_EQ(Edit(c.file), StatusOk) << c.what << ": " << why_;
    EXPECT_EQ(answer_, c.answer) << c.what;
    EXPECT_EQ(textwin::emulated::Tones().size(), c.beeps) << c.what;
  }
}

TEST_F(EditboxTest, SaysWhenTheLineIsFull) {
  const std::string full(textwin::Text::Capacity, 'f');
  PushKey(0, textwin::EndScan);
  PushKeys("x");
  textwin::emulated::OnKeysRunOut([] {
    static int turn = 0;
    const std::string bottom = RowText(18, 21, 60);
    if (turn++ == 0) {
      EXPECT_NE(bottom.find("Full: 255 characters"), std::string::npos) << bottom;
      PushKey(textwin::BackspaceKey);
    } else {
      EXPECT_EQ(bottom.find("Full"), std::string::npos) << "the note goes with the next change";
      textwin::emulated::OnKeysRunOut(nullptr);
      Push({Tab, Enter});
    }
  });
  EXPECT_EQ(Edit(full), StatusOk);
  EXPECT_EQ(answer_, full.substr(1) + "\n");
}

TEST_F(EditboxTest, RefusesALineLongerThanALineHolds) {
  const std::string file = "short\n" + std::string(textwin::Text::Capacity + 1, 'x') + "\n";
  EXPECT_EQ(Edit(file), StatusEsc);
  const std::string said = "', line 2: 256 characters, more than the 255 an editbox line holds";
  ASSERT_GT(why_.size(), said.size());
  EXPECT_EQ(why_.substr(why_.size() - said.size()), said) << "the file named, no line cut";
}

// The whole text's room: what is typed past it is refused, never dropped.
TEST_F(EditboxTest, TheTextsRoomRefusesWhatIsTypedPastIt) {
  uint8_t room[9];  // the text, three more and the last line break
  EditText text;
  Message why;
  const std::string start = "ab\ncd";
  ASSERT_TRUE(text.Start(
      room, sizeof room,
      {reinterpret_cast<const uint8_t*>(start.data()), static_cast<uint32_t>(start.size())}, why));
  for (uint8_t ch : std::string("xyz"))
    text.Key(ch, 0, 1);
  text.Key(textwin::EnterKey, 0, 1);  // no room for the line break either
  EXPECT_TRUE(text.Full);
  const Bytes closed = text.Close();
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(closed.Data), closed.Length), "xyzab\ncd\n");
  EXPECT_EQ(textwin::emulated::Tones().size(), 1u);
  EXPECT_FALSE(text.Start(room, 5, {reinterpret_cast<const uint8_t*>(start.data()), 5}, why));
  EXPECT_EQ(std::string(why.Chars()), "no room to edit a text of 5 bytes");
}

}  // namespace
}  // namespace twdialog
