/*
 * Feeds raw terminal bytes to an InputDecoder and compares the keystrokes it appends with those
 * expected, both rendered as text by Show. One long table is run twice, with the bytes in a single
 * read and then one at a time, because a decoder that keeps its state between reads must give the
 * same keys either way. The other tests cover what depends on the order of calls or on setup:
 * input that stops halfway and is settled by Flush, a cursor report that was asked for, a
 * single-byte character table, and key sequences taken from a terminal's own description.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <platform/terminal/capabilities.h>
#include <platform/terminal/input_decoder.h>
#include <textwin/input/keys.h>

namespace textwin::terminal {
namespace {

using Keys = std::vector<Keystroke>;

// The decoder is taken by value, so a prepared one can be passed in and each call starts from that
// same state, whatever earlier calls fed to their copies. Flush is not called: bytes still held at
// the end produce nothing here.
Keys Decode(const std::string& bytes, InputDecoder decoder = InputDecoder()) {
  Keys keys;
  decoder.Feed(bytes.data(), bytes.size(), keys);
  return keys;
}

// The same bytes arriving one read at a time, as over a slow line.
Keys DecodeByteByByte(const std::string& bytes) {
  // One decoder has to live through the whole loop, since ESC [ A arrives in three calls and only
  // its state connects them.
  InputDecoder decoder;
  Keys keys;
  for (const char byte : bytes)
    decoder.Feed(&byte, 1, keys);
  return keys;
}

// Turns keystrokes into text so that a failed comparison prints something readable. A zero low
// byte marks an extended key, whose scan code is in the bits above: 0x4800 shows as "0+72 ", while
// 0x0041 shows as "65 ". When the low byte is not zero the high bits are left out, so comparisons
// through this text do not cover them.
std::string Show(const Keys& keys) {
  std::string text;
  for (const Keystroke key : keys) {
    char item[16];
    // The paste marks are tested before the low byte is looked at, so that they show by name and
    // not as a number.
    if (key == PasteBegins || key == PasteEnds) {
      std::snprintf(item, sizeof item, "%s ", key == PasteBegins ? "paste(" : ")paste");
    } else if ((key & 0xFF) == 0) {
      std::snprintf(item, sizeof item, "0+%u ", key >> 8);
    } else {
      std::snprintf(item, sizeof item, "%u ", key & 0xFF);
    }
    text += item;
  }
  return text;
}

constexpr Keystroke Ch(uint8_t ch) { return ch; }

// The bytes are a std::string and not a C string because a case may contain NUL; such a case must
// give its length, as "a\0b" with 3 does, or the string would end at the NUL.
struct Case {
  const char* what;
  std::string bytes;
  Keys keys;
};

TEST(InputDecoder, TurnsTerminalBytesIntoPcKeystrokes) {
  // Some literals are split because a following a, b or c would be read as one more digit of the
  // hex escape before it. Many cases of dropped input end in a plain character, which shows that
  // the decoder has returned to ordinary text. In xterm's modified keys the second number is 1
  // plus 1 for Shift, 2 for Alt and 4 for Ctrl: 5 is Ctrl, 6 is Ctrl+Shift and 3 is Alt.
  const Case cases[] = {
      {"printable ASCII", "aZ ~", {Ch('a'), Ch('Z'), Ch(' '), Ch('~')}},
      {"Enter", "\r", {Ch(EnterKey)}},
      {"Backspace as DEL", "\x7f", {Ch(BackspaceKey)}},
      {"Backspace as Ctrl+H", "\b", {Ch(BackspaceKey)}},
      {"Ctrl+Y", "\x19", {Ch(CtrlYKey)}},
      {"Tab and Ctrl+Z arrive as they are", "\t\x1a", {Ch(TabKey), Ch(26)}},
      {"NUL would read as an extended key", std::string("a\0b", 3), {Ch('a'), Ch('b')}},
      // UTF-8 to code page 437.
      {"a umlaut and o umlaut", "\xc3\xa4\xc3\xb6", {Ch(0x84), Ch(0x94)}},
      {"capital A umlaut, sharp s", "\xc3\x84\xc3\x9f", {Ch(0x8E), Ch(0xE1)}},
      {"a box piece", "\xe2\x95\x90", {Ch(0xCD)}},
      {"no glyph in code page 437: euro",
       "x\xe2\x82\xac"
       "y",
       {Ch('x'), Ch('y')}},
      {"four-byte character",
       "\xf0\x9f\x98\x80"
       "a",
       {Ch('a')}},
      {"a glyph of the control range would be Esc", "\xe2\x86\x90", {}},
      {"stray continuation byte", "\xa4z", {Ch('z')}},
      {"lead byte without its continuation", "\xc3(", {Ch('(')}},
      {"overlong form",
       "\xc0\xaf\xe0\x80\xaf"
       "b",
       {Ch('b')}},
      {"surrogate",
       "\xed\xa0\x80"
       "c",
       {Ch('c')}},
      // Cursor keys, in normal and application mode.
      {"arrows",
       "\x1b[A\x1b[B\x1b[C\x1b[D",
       {Extended(UpScan), Extended(DownScan), Extended(RightScan), Extended(LeftScan)}},
      {"arrows in application mode",
       "\x1bOA\x1bOB\x1bOC\x1bOD",
       {Extended(UpScan), Extended(DownScan), Extended(RightScan), Extended(LeftScan)}},
      {"Home in four forms",
       "\x1b[H\x1bOH\x1b[1~\x1b[7~",
       {Extended(HomeScan), Extended(HomeScan), Extended(HomeScan), Extended(HomeScan)}},
      {"End in four forms",
       "\x1b[F\x1bOF\x1b[4~\x1b[8~",
       {Extended(EndScan), Extended(EndScan), Extended(EndScan), Extended(EndScan)}},
      {"Ins Del PgUp PgDn",
       "\x1b[2~\x1b[3~\x1b[5~\x1b[6~",
       {Extended(InsertScan), Extended(DeleteScan), Extended(PageUpScan), Extended(PageDownScan)}},
      // Modified keys.
      {"xterm Ctrl+Left and Ctrl+Right",
       "\x1b[1;5D\x1b[1;5C",
       {Extended(CtrlLeftScan), Extended(CtrlRightScan)}},
      {"Ctrl+Shift+Left is Ctrl+Left", "\x1b[1;6D", {Extended(CtrlLeftScan)}},
      {"rxvt Ctrl+Left and Ctrl+Right",
       "\x1bOd\x1bOc",
       {Extended(CtrlLeftScan), Extended(CtrlRightScan)}},
      {"old xterm Ctrl+Left", "\x1bO5D", {Extended(CtrlLeftScan)}},
      {"Shift leaves a key as it is",
       "\x1b[1;2D\x1b[3;2~\x1b[2$",
       {Extended(LeftScan), Extended(DeleteScan), Extended(InsertScan)}},
      {"Shift+Tab as back-tab, and the Linux console's",
       "\x1b[Z\x1b[1;2Z\x1b\t",
       {Extended(ShiftTabScan), Extended(ShiftTabScan), Extended(ShiftTabScan)}},
      {"Ctrl+Shift+Tab has no PC key", "\x1b[1;6Zx", {Ch('x')}},
      {"combinations without a PC key are dropped",
       "\x1b[1;3D\x1b[1;5A\x1b[3;5~\x1b[2^x",
       {Ch('x')}},
      // Function keys.
      {"F1 to F4, VT100 style",
       "\x1bOP\x1bOQ\x1bOR\x1bOS",
       {Extended(F1Scan), Extended(F1Scan + 1), Extended(F1Scan + 2), Extended(F1Scan + 3)}},
      {"F1 and F5, VT220 style", "\x1b[11~\x1b[15~", {Extended(F1Scan), Extended(F1Scan + 4)}},
      {"F6 and F10", "\x1b[17~\x1b[21~", {Extended(F1Scan + 5), Extended(F10Scan)}},
      {"F1 and F5 on the Linux console",
       "\x1b[[A\x1b[[E",
       {Extended(F1Scan), Extended(F1Scan + 4)}},
      {"F11 and F12 have no PC key here", "\x1b[23~\x1b[24~", {}},
      // The keypad in application mode.
      {"keypad Enter, 0 and +", "\x1bOM\x1bOp\x1bOk", {Ch(EnterKey), Ch('0'), Ch('+')}},
      // Esc.
      {"Esc before a character", "\x1bx", {Ch(EscKey), Ch('x')}},
      {"Esc before a key's sequence", "\x1b\x1b[A", {Ch(EscKey), Extended(UpScan)}},
      {"bracketed paste marks", "\x1b[200~hi\x1b[201~", {PasteBegins, Ch('h'), Ch('i'), PasteEnds}},
      {"no paste marks but 200 and 201 with a tilde", "\x1b[200;5~\x1b[202~\x1b[2001~z", {Ch('z')}},
      // Sequences that are no keys leave nothing behind.
      {"a cursor report not asked for is xterm's modified F3", "\x1b[1;2R", {Extended(F1Scan + 2)}},
      {"mouse report",
       "\x1b[<0;12;5M"
       "a",
       {Ch('a')}},
      {"device attributes reply",
       "\x1b[?64;1;2c"
       "b",
       {Ch('b')}},
      {"a sequence cut by a control byte", "\x1b[1\x7f", {Ch(BackspaceKey)}},
      {"an endless sequence",
       "\x1b[" + std::string(60, '1') +
           "A"
           "c",
       {Ch('c')}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Show(Decode(c.bytes)), Show(c.keys)) << c.what;
    // The second run catches a decoder that handles a sequence only when it lies whole in one
    // read.
    EXPECT_EQ(Show(DecodeByteByByte(c.bytes)), Show(c.keys)) << c.what << ", byte by byte";
  }
}

// A single ESC byte may be the Esc key or the start of a sequence, and only time can tell. The
// decoder therefore holds it back until Flush, which the caller uses to say that nothing followed.
TEST(InputDecoder, LoneEscWaitsForSilence) {
  InputDecoder decoder;
  Keys keys;
  decoder.Feed("\x1b", 1, keys);
  EXPECT_TRUE(keys.empty());
  EXPECT_TRUE(decoder.HoldingLoneEsc());
  decoder.Flush(keys);
  EXPECT_EQ(Show(keys), Show({Ch(EscKey)}));
  // After Flush nothing may be left over, or the next byte would be joined to an Esc already
  // delivered.
  EXPECT_FALSE(decoder.Pending());

  // Two presses of Esc, the second alone at the end.
  keys.clear();
  decoder.Feed("\x1b\x1b", 2, keys);
  decoder.Flush(keys);
  EXPECT_EQ(Show(keys), Show({Ch(EscKey), Ch(EscKey)}));
}

// Pending covers unfinished input in general, HoldingLoneEsc only the case of ESC with nothing
// after it. The difference matters to Flush: a lone ESC becomes a key, while a sequence already
// begun yields none.
TEST(InputDecoder, BrokenSequenceIsDroppedWhenTheInputGoesQuiet) {
  InputDecoder decoder;
  Keys keys;
  decoder.Feed("\x1b[1;", 4, keys);
  EXPECT_TRUE(decoder.Pending());
  EXPECT_FALSE(decoder.HoldingLoneEsc());
  decoder.Flush(keys);
  // The letter a could itself end a CSI sequence, so if Flush had left ESC [ 1 ; open, this byte
  // would be swallowed as its final byte.
  decoder.Feed("a", 1, keys);
  EXPECT_EQ(Show(keys), Show({Ch('a')}));

  // Half a UTF-8 character, likewise.
  keys.clear();
  decoder.Feed("\xc3", 1, keys);
  decoder.Flush(keys);
  decoder.Feed("b", 1, keys);
  EXPECT_EQ(Show(keys), Show({Ch('b')}));
}

// ESC [ and forty digits, a pause, then "final": the overlong sequence is
// dropped, and what comes after the pause is read as keys.
TEST(InputDecoder, UnfinishedLongSequenceIsDroppedWhenTheInputGoesQuiet) {
  // Both ways of arrival are tried because a limit on length can be reached inside one read or
  // between two.
  for (const bool byteByByte : {false, true}) {
    InputDecoder decoder;
    Keys keys;
    const std::string sequence = "\x1b[" + std::string(40, '7');
    if (byteByByte) {
      for (const char byte : sequence)
        decoder.Feed(&byte, 1, keys);
    } else {
      decoder.Feed(sequence.data(), sequence.size(), keys);
    }
    // Although the sequence is too long to be a key, it still counts as pending, since its final
    // byte has not come.
    EXPECT_TRUE(decoder.Pending()) << byteByByte;
    decoder.Flush(keys);
    EXPECT_FALSE(decoder.Pending());
    // The letter f can end a CSI sequence: were the long one still open, f would be lost and only
    // "inal" would come through.
    decoder.Feed("final", 5, keys);
    EXPECT_EQ(Show(keys), Show({Ch('f'), Ch('i'), Ch('n'), Ch('a'), Ch('l')})) << byteByByte;
  }
}

// A cursor report has the same form as xterm's modified F3, so the bytes alone cannot tell them
// apart. ExpectReport has to come before the bytes, and it covers one report: ESC [ 1;4 R is kept
// aside for TakeReport, while ESC [ 2;7 R is decoded as a key.
TEST(InputDecoder, TakesTheCursorReportAskedForAndNoOther) {
  const std::string bytes = "a\x1b[1;4Rb\x1b[2;7R";
  for (const bool byteByByte : {false, true}) {
    InputDecoder decoder;
    decoder.ExpectReport();
    Keys keys;
    if (byteByByte) {
      for (const char byte : bytes)
        decoder.Feed(&byte, 1, keys);
    } else {
      decoder.Feed(bytes.data(), bytes.size(), keys);
    }
    // The second report was not asked for: it reads as a key, one without a PC key.
    EXPECT_EQ(Show(keys), Show({Ch('a'), Ch('b')})) << byteByByte;
    // The position comes back as the terminal sent it, counted from 1, and apart from the
    // keystrokes.
    int row = 0, column = 0;
    ASSERT_TRUE(decoder.TakeReport(row, column)) << byteByByte;
    EXPECT_EQ(row, 1);
    EXPECT_EQ(column, 4);
    // Taking the report uses it up, so asking again without a new one fails.
    EXPECT_FALSE(decoder.TakeReport(row, column));
  }
}

TEST(InputDecoder, SingleByteCharactersComeThroughTheirTable) {
  // The table is indexed by byte minus 0x80, so 0xE4 is entry 0x64. The braces zero the entries
  // not set below, and zero means that the byte has no glyph and is dropped.
  HighBytes high = {};
  high[0xE4 - 0x80] = 0x84;  // a umlaut in Latin-1
  high[0xC9 - 0x80] = 0x90;  // capital E acute
  InputDecoder decoder;
  // With the table in use, C3 A4 is two characters whose entries are both zero and gives no key,
  // where UTF-8 would make it 0x84. Escape sequences are decoded as before.
  decoder.UseSingleByteCharacters(high);
  // 0xA4 (the currency sign) has no glyph: dropped. UTF-8 is no longer read as such.
  EXPECT_EQ(Show(Decode("\xe4x\xa4\xc9\xc3\xa4\x1b[D", decoder)),
            Show({Ch(0x84), Ch('x'), Ch(0x90), Extended(LeftScan)}));
}

TEST(InputDecoder, TerminalsOwnSequencesComeFirst) {
  // A terminal whose Home is ESC [ E and whose F1 has no structure at all.
  const InputDecoder decoder({{"\x1b[E", Extended(HomeScan)}, {"\x1b!1", Extended(F1Scan)}});
  // By the general rule ESC before a character is the Esc key and then that character, so ESC ! 1
  // would give three keys. The terminal's own table has to be matched first for it to become F1.
  EXPECT_EQ(Show(Decode("\x1b[E\x1b!1"
                        "z",
                        decoder)),
            Show({Extended(HomeScan), Extended(F1Scan), Ch('z')}));
}

// Every key terminfo describes for the terminals users have decodes to its
// key, whether or not the decoder also knows its form.
TEST(InputDecoder, DecodesTheKeysOfRealTerminalDescriptions) {
  for (const char* type : {"xterm-256color", "xterm", "tmux-256color", "screen", "linux",
                           "rxvt-unicode-256color", "vt220"}) {
    Capabilities caps;
    std::string error;
    // The assertion ends the whole test at the first type that fails to load, so the descriptions
    // of all seven must be installed where this runs.
    ASSERT_TRUE(LoadCapabilities(type, -1, caps, error)) << type << ": " << error;
    // Without a lower bound an empty key list would let the loop below pass without checking a
    // key.
    EXPECT_GE(caps.Keys.size(), 10u) << type;
    const InputDecoder withTable(caps.Keys);
    for (const KeySequence& key : caps.Keys) {
      // Each sequence is decoded with the table and then by a default decoder, so a form known
      // only from the table fails the second check.
      EXPECT_EQ(Show(Decode(key.Bytes, withTable)), Show({key.Key})) << type;
      EXPECT_EQ(Show(Decode(key.Bytes)), Show({key.Key})) << type << ", by form alone";
    }
  }
}

}  // namespace
}  // namespace textwin::terminal
