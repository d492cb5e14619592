// twdialog's dialog form without a screen: which names take it, dialog's
// command line as the words twdialog's parser reads, and dialog's handling
// of TEXT. What the boxes then answer is checked beside Debian's dialog
// (dialog_side_by_side.table).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <tools/twdialog/dialog_form.h>

namespace twdialog {
namespace {

// The name counts without its folder, whether the path uses / or \, and without its extension;
// upper case matches too. A hyphen may set the word off, as in twdialog-dialog, but mydialog is
// refused, so a bare ending is not enough. The --dialog option counts as the first argument, not
// after another option.
TEST(DialogForm, TakenByNameOrFirstOption) {
  struct Case {
    std::vector<const char*> argv;
    bool dialog;
  };
  const Case cases[] = {
      {{"dialog", "--msgbox"}, true},
      {{"/usr/local/bin/dialog"}, true},
      {{"twdialog-dialog"}, true},
      {{"C:\\BIN\\DIALOG.COM"}, true},
      {{"twdialog"}, false},
      {{"whiptail"}, false},
      {{"mydialog"}, false},
      {{"twdialog", "--dialog", "--msgbox"}, true},
      {{"twdialog", "--msgbox", "--dialog"}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CalledAsDialog(static_cast<int>(c.argv.size()), c.argv.data()), c.dialog)
        << c.argv[0] << (c.argv.size() > 1 ? std::string(" ") + c.argv[1] : "");
  }
}

// Runs TranslateDialog and flattens its result into strings that a test can compare in one go.
// command_ keeps the last call's result, so a test can look at its settings and item help
// afterwards.
class Translate : public ::testing::Test {
 protected:
  // The widgets' words after the program's name, one string a widget.
  std::vector<std::string> Words(std::vector<const char*> argv) {
    argv.insert(argv.begin(), "dialog");
    // Each call starts the store over, so a test may call Words several times. The strings
    // returned are copies and outlive the reset.
    store_.Reset(storage_.data(), static_cast<uint32_t>(storage_.size()));
    command_ = DialogCommand();
    Message error;
    std::vector<std::string> widgets;
    // A failure comes back as a single entry starting with "error: ", so tests check messages with
    // the same comparison as widgets.
    if (TranslateDialog(static_cast<int>(argv.size()), argv.data(), store_, command_, error) !=
        Parsed::Run) {
      widgets.push_back(std::string("error: ") + error.Chars());
      return widgets;
    }
    for (uint8_t i = 0; i < command_.Count; ++i) {
      std::string words;
      // Starts at 1 to skip the widget's own program name. The bars make an empty word visible:
      // "a||on" is a, an empty ITEM, then on.
      for (int k = 1; k < command_.Widgets[i].Argc; ++k)
        words += (k > 1 ? "|" : "") + std::string(command_.Widgets[i].Argv[k]);
      widgets.push_back(words);
    }
    return widgets;
  }

  std::vector<uint8_t> storage_ = std::vector<uint8_t>(1 << 14);
  Store store_;
  DialogCommand command_;
};

TEST_F(Translate, OptionsRenamedKeptOrIgnored) {
  using W = std::vector<std::string>;
  // --no-shadow, --aspect and --begin vanish together with their values, so 9, 1 and 2 must not
  // turn up among the menu's words.
  EXPECT_EQ(Words({"--ok-label", "Go", "--no-cancel", "--no-shadow", "--aspect", "9", "--begin",
                   "1", "2", "--menu", "m", "0", "0", "0", "a", "A"}),
            W{"--ok-button|Go|--nocancel|--menu|--|m|0|0|0|a|A"});
  // --no-items: every item's ITEM given empty, and whiptail's --noitem.
  EXPECT_EQ(Words({"--no-items", "--checklist", "c", "0", "0", "0", "a", "on", "b", "off"}),
            W{"--noitem|--checklist|--|c|0|0|0|a||on|b||off"});
  // An unknown option is left for the parser to name.
  EXPECT_EQ(Words({"--no-such", "--msgbox", "t", "5", "20"}), W{"--no-such|--msgbox|--|t|5|20"});
  EXPECT_EQ(Words({"--sleep", "x", "--msgbox", "t", "5", "20"}),
            W{"error: twdialog: --sleep takes a whole number from 0 to 3600, not 'x'"});
  // --begin is dropped from the words, yet its two values are still required.
  EXPECT_EQ(Words({"--begin", "1"}), W{"error: twdialog: --begin needs two values"});
}

// Options carry over from one widget to the next: the second starts with the first's --title A,
// then has its own --title B.
TEST_F(Translate, WidgetsSplitAndItemHelpTakenOut) {
  using W = std::vector<std::string>;
  // By --and-widget, or where the next widget's options start.
  EXPECT_EQ(Words({"--title", "A", "--inputbox", "one", "8", "30", "--and-widget", "--title", "B",
                   "--inputbox", "two", "8", "30"}),
            (W{"--title|A|--inputbox|--|one|8|30", "--title|A|--title|B|--inputbox|--|two|8|30"}));
  EXPECT_EQ(Words({"--msgbox", "a", "5", "20", "--yesno", "b", "5", "20"}),
            (W{"--msgbox|--|a|5|20", "--yesno|--|b|5|20"}));
  // With --item-help an item is three words. The third is taken out, which leaves the tag and item
  // pairs the parser reads.
  EXPECT_EQ(
      Words({"--item-help", "--menu", "m", "0", "0", "0", "a", "A", "help a", "b", "B", "help b"}),
      W{"--menu|--|m|0|0|0|a|A|b|B"});
  ASSERT_EQ(command_.Widgets[0].ItemHelpCount, 2);
  EXPECT_STREQ(command_.Widgets[0].ItemHelp[1], "help b");
  EXPECT_TRUE(command_.Settings.ItemHelp);
}

// In these strings "\\n" is a backslash and an n, while "\n" is a real line end. Once a text holds
// the former, its real line ends turn into blanks, so "a\nb\\nc" gives "a b\\nc", unless CrWrap
// keeps them.
TEST(DialogText, CollapsesAsDialogDoes) {
  struct Case {
    const char* text;
    TextHandling how;
    const char* shown;
  };
  TextHandling none;
  TextHandling noCollapse;
  noCollapse.NoCollapse = true;
  TextHandling crWrap;
  crWrap.CrWrap = true;
  // Trim also folds repeated breaks: "a\\n\\n  b" loses one \n and the blanks after it.
  TextHandling trim;
  trim.Trim = true;
  // Colours takes out the \Z sequences it knows and leaves others, such as \Zx, as text. Without
  // it they all stay.
  TextHandling colours;
  colours.Colours = true;
  const Case cases[] = {
      {"one   two\tthree", none, "one two three"},
      {"one   two", noCollapse, "one   two"},
      {"a\\nb", none, "a\\nb"},
      {"a\nb", none, "a\nb"},  // a line end stays one in a text without \n
      {"a\nb\\nc", none, "a b\\nc"},
      {"a\nb\\nc", crWrap, "a\nb\\nc"},
      {"a\\n\\n  b", trim, "a\\nb"},
      {"  a\n  b\n\nc", trim, " a b c"},
      {"\\Z1red\\Zn \\Zbbold\\ZB \\Zx", colours, "red bold \\Zx"},
      {"\\Z1red", none, "\\Z1red"},
  };
  std::vector<uint8_t> storage(1024);
  for (const Case& c : cases) {
    Store store;
    store.Reset(storage.data(), static_cast<uint32_t>(storage.size()));
    const char* shown = DialogText(c.text, c.how, store);
    ASSERT_NE(shown, nullptr);
    EXPECT_STREQ(shown, c.shown) << "from [" << c.text << "]";
  }
}

}  // namespace
}  // namespace twdialog
