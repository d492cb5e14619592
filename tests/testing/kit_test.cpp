// The testing kit as a host author uses it: a host run until it waits for a
// key or ends, keys by text and by name, the clock, the ways a host ends,
// and golden snapshots with their report and their update.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <platform/emulated/glyph_table.h>
#include <textwin/pc/pc.h>
#include <textwin/testing.h>
#include <textwin/textwin.h>

#include "failure_of.h"

namespace textwin {
namespace {

using testing::Failure;
using testing::Pc;

// Reads keystrokes until Enter, keeping each as the program saw it.
std::vector<uint16_t> keysRead;
// Clears the list first, so a test that runs it again sees only the keys of its latest run.
void ReadUntilEnter() {
  keysRead.clear();
  for (;;) {
    keysRead.push_back(pc::ReadKeystroke());
    // The low byte holds the character and the high byte the scan code, so 0x1C0D matches by its
    // 0x0D. Enter is stored before the return, which is why each expected list ends with it.
    if ((keysRead.back() & 0xFF) == EnterKey) return;
  }
}

// Keys that give no character read with a zero low byte, as F1 does with 0x3B00. Each list of
// names must end with Enter, or the host would still be waiting when Ended is checked.
TEST(Kit, KeysByName) {
  struct Case {
    const char* names;
    std::vector<uint16_t> read;
  } cases[] = {
      {"Enter", {0x1C0D}},
      {"esc ENTER", {0x011B, 0x1C0D}},
      {"Tab Shift+Tab Backspace Space Enter", {0x0F09, 0x0F00, 0x0E08, 0x3920, 0x1C0D}},
      {"Up Down Left Right Enter", {0x4800, 0x5000, 0x4B00, 0x4D00, 0x1C0D}},
      {"Home End PgUp PgDn Ins Del Enter",
       {0x4700, 0x4F00, 0x4900, 0x5100, 0x5200, 0x5300, 0x1C0D}},
      {"F1 F10 Shift+F1 Ctrl+F10 Alt+F4 Enter", {0x3B00, 0x4400, 0x5400, 0x6700, 0x6B00, 0x1C0D}},
      {"Ctrl+Left Ctrl+Right Ctrl+Home Ctrl+End Enter", {0x7300, 0x7400, 0x7700, 0x7500, 0x1C0D}},
      {"Ctrl+PgUp Ctrl+PgDn Enter", {0x8400, 0x7600, 0x1C0D}},
      {"Ctrl+Y Ctrl+a Alt+X Alt+1 Alt+0 Enter", {0x1519, 0x1E01, 0x2D00, 0x7800, 0x8100, 0x1C0D}},
      // The enhanced keyboard's own keys never reach a program that reads
      // the BIOS's first keyboard service.
      {"F11 F12 Enter", {0x1C0D}},
  };
  for (const Case& c : cases) {
    Pc pc;
    // Run comes back as soon as the host waits for its first key; Press then carries it on from
    // there.
    pc.Run(ReadUntilEnter);
    pc.Press(c.names);
    ASSERT_TRUE(pc.Ended()) << c.names;
    EXPECT_EQ(keysRead, c.read) << c.names;
  }
}

TEST(Kit, TextIsTypedAsCodePage437) {
  Pc pc;
  pc.Run(ReadUntilEnter);
  // Nothing of a text is typed when part of it cannot be.
  EXPECT_NE(FailureOf([&] { pc.Type("a€"); }).find("has no key on the PC"), std::string::npos);
  // The "a" before the euro sign could have been typed, yet nothing is pending: the text is
  // checked whole before its first key goes in.
  EXPECT_EQ(pc.PendingKeys(), 0u);
  // Enter stands before the unknown name on purpose. Had it been sent, the host would have ended
  // there and the text typed next would not be in keysRead.
  EXPECT_NE(
      FailureOf([&] { pc.Press("Enter Ctrl+Banana"); }).find("no key is called \"Ctrl+Banana\""),
      std::string::npos);
  pc.Type("aäi").Press("Enter");
  ASSERT_TRUE(pc.Ended());
  // Typed text arrives with a zero high byte, unlike the named keys, and "ä" as the one byte 0x84
  // instead of its two UTF-8 bytes.
  EXPECT_EQ(keysRead, (std::vector<uint16_t>{0x61, 0x84, 0x69, 0x1C0D}));
}

// A host that loads glyphs (platform/emulated/glyph_table.h): text typed
// beyond code page 437 reaches it as the byte that shows the character, or
// takes a byte it freed, and the screen reads back through the table.
TEST(Kit, TextBeyondCodePage437GoesThroughTheGlyphTable) {
  Pc pc;
  pc.Run([] {
    InitScreen();
    emulated::LoadGlyph(0x80, U'ж');
    emulated::FreeGlyph(0xE0);
    ReadUntilEnter();
    for (const uint16_t key : keysRead)
      WriteChar(static_cast<uint8_t>(key & 0xFF));
    ReadKey();
  });
  pc.Type("жő");
  EXPECT_NE(FailureOf([&] { pc.Type("€"); }).find("no byte shows it"), std::string::npos)
      << "the freed byte is taken";
  pc.Press("Enter");
  EXPECT_EQ(keysRead, (std::vector<uint16_t>{0x80, 0xE0, 0x1C0D}));
  EXPECT_EQ(pc.Text(1, 1, 2), "жő");
  pc.Press("Enter");
}

TEST(Kit, KeysTypedAheadAreTakenWhenTheHostAsks) {
  {
    Pc pc;
    pc.Type("abc").Press("Enter");
    EXPECT_EQ(pc.PendingKeys(), 4u);
    pc.Run(ReadUntilEnter);
    ASSERT_TRUE(pc.Ended());
    EXPECT_EQ(keysRead, (std::vector<uint16_t>{0x61, 0x62, 0x63, 0x1C0D}));
  }
  // Those a host never reads stay queued.
  Pc pc;
  pc.Type("x");
  pc.Run([] {});
  EXPECT_EQ(pc.PendingKeys(), 1u);
}

TEST(Kit, TheWaysAHostEnds) {
  struct Case {
    const char* what;
    std::function<void(Pc&)> run;
    int code;
  } cases[] = {
      {"returning", [](Pc& pc) { pc.Run([] { return 3; }); }, 3},
      {"a host returning nothing", [](Pc& pc) { pc.Run([] {}); }, 0},
      {"exit", [](Pc& pc) { pc.Run([] { std::exit(4); }); }, 4},
      {"the toolkit's fatal report, allowed",
       [](Pc& pc) {
         pc.AllowFatalReport();
         pc.Run([] {
           InitScreen();
           CloseWindow();
         });
       },
       9},
      {"main with arguments",
       [](Pc& pc) {
         pc.RunMain(
             [](int argc, char** argv) {
               return argc == 3 && std::string(argv[0]) == "host" &&
                              std::string(argv[1]) == "--rows" && std::string(argv[2]) == "50"
                          ? 5
                          : 6;
             },
             {"--rows", "50"});
       },
       5},
  };
  for (const Case& c : cases) {
    Pc pc;
    c.run(pc);
    ASSERT_TRUE(pc.Ended()) << c.what;
    EXPECT_FALSE(pc.Waiting()) << c.what;
    EXPECT_EQ(pc.ExitCode(), c.code) << c.what;
  }
}

TEST(Kit, TheFatalReportIsOnTheScreenAfterItsPause) {
  Pc pc;
  pc.AllowFatalReport();
  pc.SetClock(360000);
  pc.Run([] {
    InitScreen();
    CloseWindow();
  });
  EXPECT_EQ(pc.Text(24), "CloseWindow virhe. OpenWindowInd = 0");
  EXPECT_GE(pc.Clock() - 360000, 100u);
}

TEST(Kit, AnExceptionTheHostLetsOutReachesTheTest) {
  Pc pc;
  EXPECT_THROW(pc.Run([] { throw std::out_of_range("host"); }), std::out_of_range);
  EXPECT_TRUE(pc.Ended());
}

TEST(Kit, AWaitingHostIsUnwoundWithThePc) {
  // Its destructor is the evidence that the host's stack was unwound and not just dropped.
  struct Flag {
    bool& set;
    ~Flag() { set = true; }
  };
  // Declared outside the inner block because the host writes to it while the Pc is being
  // destroyed.
  bool unwound = false;
  {
    Pc pc;
    pc.Run([&unwound] {
      Flag flag{unwound};
      pc::ReadKeystroke();
    });
    EXPECT_TRUE(pc.Waiting());
    // A host that still waits has no exit code, so asking for one is a Failure.
    EXPECT_NE(FailureOf([&] { pc.ExitCode(); }).find("waits for a key"), std::string::npos);
  }
  EXPECT_TRUE(unwound);
  Pc next;  // and the machine is free again
}

TEST(Kit, TheClockIsSetAndAdvancedInDosSteps) {
  Pc pc;
  pc.SetClock(360000);
  const uint32_t step = pc.Clock();  // the first DOS clock step at or after 01:00
  EXPECT_GE(step, 360000u);
  // A DOS clock step is 5 or 6 hundredths, so the first one at or after the time set is at most 5
  // late.
  EXPECT_LE(step, 360005u);
  pc.AdvanceClock(100);
  EXPECT_GE(pc.Clock(), step + 100);
  EXPECT_LE(pc.Clock(), step + 105);
  // A host pausing for half a second takes that long on the host's clock.
  const uint32_t start = pc.Clock();
  pc.Run([] { ClockDelay(500); });
  EXPECT_GE(pc.Clock() - start, 50u);
  // The delay is 50 hundredths and may last two clock steps more, of up to 6 each: 50 + 12 = 62.
  EXPECT_LE(pc.Clock() - start, 62u);
}

// The date a host reads is the test's, and turns with the clock at midnight.
TEST(Kit, TheDateIsSetAndMovesOnAtMidnight) {
  Pc pc;
  pc.SetDate(2024, 2, 28);
  pc.SetClock(8639900);  // 23:59:59.00
  pc::Date before{}, after{};
  pc.Run([&] {
    before = pc::ReadDate();
    ClockDelay(2000);
    after = pc::ReadDate();
  });
  EXPECT_EQ(before.Day, 28);
  EXPECT_EQ(before.Weekday, 3);  // a Wednesday
  EXPECT_EQ(after.Month, 2);
  EXPECT_EQ(after.Day, 29);  // a leap day
  EXPECT_EQ(after.Weekday, 4);
}

TEST(Kit, TheScreenAsAUserSeesIt) {
  Pc pc(3, 50);
  pc.Run([] {
    InitScreen();
    OpenWindow(10, 45, 40, 49, ColourScheme[WindowTextSlot], ColourScheme[WindowBackgroundSlot]);
    WriteAt(1, 1, "\x84iti");
  });
  EXPECT_EQ(pc.Rows(), 50);
  // Text takes the row first, then the columns, and drops trailing blanks. The window's text area
  // starts two columns and one row inside the box, at column 12 of row 46.
  EXPECT_EQ(pc.Text(46, 12, 39), "äiti");
  EXPECT_EQ(pc.Text(45), "         ╔═════════════════════════════╗");
  EXPECT_TRUE(pc.Shows("äiti"));
  EXPECT_FALSE(pc.Shows("isä"));
  // CharAt and AttrAt take the column first, the other way round from Text.
  EXPECT_EQ(pc.CharAt(12, 46), 0x84);
  EXPECT_EQ(pc.AttrAt(12, 46), 0x30);
  EXPECT_EQ(pc.AttrAt(41, 46), 0x08);  // the shadow, one column on a tall screen
  // One block of 33 columns by the box's 5 rows, at two bytes a cell: 330 bytes.
  EXPECT_EQ(pc.LiveBlockSizes(), std::vector<uint16_t>{33 * 2 * 5});  // no shadow row at 50
  const std::string screen = pc.Screen();
  EXPECT_NE(screen.find("46 |         ║ äiti"), std::string::npos) << screen;
  EXPECT_NE(
      screen.find("    . 17 light grey on blue; a 30 black on cyan; b 08 dark grey on black\n"),
      std::string::npos)
      << screen;
}

// Snapshots in a folder of their own, with the update switch as asked.
class Snapshots : public ::testing::Test {
 protected:
  // The process id keeps test processes running side by side out of each other's folders. The
  // switch is cleared in case the tests were started with it set, which would upset those that
  // expect a comparison.
  void SetUp() override {
    directory_ = std::filesystem::temp_directory_path() /
                 ("textwin_snapshots_" + std::to_string(::getpid()));
    std::filesystem::remove_all(directory_);
    testing::SetSnapshotDirectory(directory_.string());
    unsetenv("TEXTWIN_UPDATE_SNAPSHOTS");
  }
  // The switch and the directory hold for the whole process, so later tests would inherit them.
  // GoogleTest calls this after a failed assertion too, even one that left the switch set.
  void TearDown() override {
    unsetenv("TEXTWIN_UPDATE_SNAPSHOTS");
    testing::SetSnapshotDirectory("");
    std::filesystem::remove_all(directory_);
  }
  std::filesystem::path directory_;
};

void AWindow() {
  InitScreen();
  OpenWindow(10, 5, 40, 12, ColourScheme[WindowTextSlot], ColourScheme[WindowBackgroundSlot]);
  WriteAt(1, 1, "Hello");
}

TEST_F(Snapshots, WrittenOnRequestThenMatched) {
  Pc pc;
  pc.Run(AWindow);
  const std::string missing = pc.SnapshotDiff("window.txt");
  EXPECT_NE(missing.find("no snapshot"), std::string::npos) << missing;
  EXPECT_NE(missing.find("TEXTWIN_UPDATE_SNAPSHOTS=1"), std::string::npos) << missing;

  setenv("TEXTWIN_UPDATE_SNAPSHOTS", "1", 1);
  // The switch is looked at in this call, not once at the start. The kit also makes the folders,
  // as SetUp removed the whole directory.
  pc.ExpectSnapshot("nested/window.txt");
  unsetenv("TEXTWIN_UPDATE_SNAPSHOTS");
  std::ifstream file(directory_ / "nested/window.txt");
  std::string cursorLine, firstRow;
  std::getline(file, cursorLine);
  std::getline(file, firstRow);
  // "Hello" starts at column 12 of row 6 and is five long, which leaves the cursor at 17,6.
  EXPECT_EQ(cursorLine, "cursor 17,6 hidden");
  EXPECT_EQ(firstRow, " 1 |");
  EXPECT_EQ(pc.SnapshotDiff("nested/window.txt"), "");
  // A mismatch would throw a Failure, so the bare call is the check.
  pc.ExpectSnapshot(directory_.string() + "/nested/window.txt");  // an absolute name
}

TEST_F(Snapshots, AMismatchNamesTheRowsAndCellsThatDiffer) {
  {
    // Lives in a block of its own because the machine must be free before the next Pc is made.
    Pc pc;
    pc.Run(AWindow);
    setenv("TEXTWIN_UPDATE_SNAPSHOTS", "1", 1);
    pc.ExpectSnapshot("window.txt");
    unsetenv("TEXTWIN_UPDATE_SNAPSHOTS");
  }
  Pc pc;
  pc.Run([] {
    AWindow();
    WriteAt(1, 1, "Hallo");
    SetTextColour(Yellow);
    // Blanks over blanks change no character, only the colour of columns 12 to 14, so this row
    // must be reported by its attributes. The cursor ends at 15,7.
    WriteAt(1, 2, "   ");
  });
  const std::string difference = FailureOf([&] { pc.ExpectSnapshot("window.txt"); });
  for (const char* part : {
           "the screen differs from snapshot ",
           "  expected cursor 17,6 hidden\n  actual   cursor 15,7 hidden\n",
           "  row 6, characters:\n"
           "    expected |         ║ Hello                       ║\n"
           "    actual   |         ║ Hallo                       ║\n"
           "                          ^\n",
           "  row 7, columns 12-14: expected 30 (black on cyan), actual 3E (yellow on cyan)\n",
           "the screen:\ncursor 15,7 hidden\n",
       }) {
    EXPECT_NE(difference.find(part), std::string::npos) << part << "\nin:\n" << difference;
  }
  // Row 5 is the top of the frame, alike in both screens, so the report must not name it.
  EXPECT_EQ(difference.find("row 5"), std::string::npos) << difference;
}

TEST_F(Snapshots, OnlyTheValueOneUpdates) {
  Pc pc;
  pc.Run(AWindow);
  for (const char* value : {"0", "yes", "", "11"}) {
    setenv("TEXTWIN_UPDATE_SNAPSHOTS", value, 1);
    EXPECT_NE(pc.SnapshotDiff("window.txt").find("no snapshot"), std::string::npos) << value;
    EXPECT_FALSE(std::filesystem::exists(directory_ / "window.txt")) << value;
  }
}

TEST_F(Snapshots, AFileThatIsNotAScreenSaysSo) {
  // An output file stream creates no folders, and SetUp left none.
  std::filesystem::create_directories(directory_);
  // The unnamed stream closes at the end of this statement, so the text is on disk before
  // SnapshotDiff reads it.
  std::ofstream(directory_ / "junk.txt") << "not a screen\n";
  Pc pc;
  EXPECT_NE(pc.SnapshotDiff("junk.txt").find("is not a screen"), std::string::npos);
}

}  // namespace
}  // namespace textwin
