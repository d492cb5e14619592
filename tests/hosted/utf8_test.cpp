/*
 * Checks UTF-8 encoding and decoding against fixed byte sequences. Valid code points go through
 * Append, Length and Decode, which must agree on the same bytes, at the values where the encoded
 * length changes from one to four bytes. Malformed input goes through Decode alone, which must
 * tell bytes that can never be valid from a character merely cut off at the end.
 */
#include <platform/hosted/utf8.h>

#include <gtest/gtest.h>

#include <string>

namespace textwin {
namespace {

TEST(Utf8, CodePointsAtEachLengthsEdgesGoThereAndBack) {
  struct Case {
    char32_t code;
    const char* bytes;
  } cases[] = {
      {U'A', "A"},
      {0x7F, "\x7f"},
      {0x80, "\xc2\x80"},
      {0xE4, "\xc3\xa4"},  // a umlaut
      {0x7FF, "\xdf\xbf"},
      {0x800, "\xe0\xa0\x80"},
      {0x2550, "\xe2\x95\x90"},  // a double horizontal box piece
      {0xFFFD, "\xef\xbf\xbd"},
      {0x10000, "\xf0\x90\x80\x80"},
      {0x10FFFF, "\xf4\x8f\xbf\xbf"},
  };
  for (const Case& c : cases) {
    const std::string expected = c.bytes;
    // Starting with a character already in the string shows that Append adds to it and does not
    // replace it.
    std::string out = "<";
    utf8::Append(out, c.code);
    EXPECT_EQ(out, "<" + expected) << "U+" << std::hex << static_cast<uint32_t>(c.code);
    EXPECT_EQ(utf8::Length(c.code), expected.size()) << expected;
    const utf8::Decoded decoded = utf8::Decode(expected.data(), expected.size());
    EXPECT_EQ(decoded.Result, utf8::Status::Complete) << expected;
    EXPECT_EQ(decoded.Length, expected.size()) << expected;
    EXPECT_EQ(decoded.Code, c.code) << expected;
  }
}

TEST(Utf8, MalformedBytesAreInvalidAndSayWhatToPassOver) {
  struct Case {
    const char* what;
    std::string bytes;
    utf8::Status result;
    // Bytes to pass over before decoding again. E2 95 followed by a parenthesis gives 2, so the
    // parenthesis is still read as itself; a sequence complete in shape but forbidden in value,
    // such as ED A0 80, is passed over whole.
    size_t length;
  } cases[] = {
      {"a stray continuation byte", "\x80(", utf8::Status::Invalid, 1},
      {"a byte that leads nothing", "\xff(", utf8::Status::Invalid, 1},
      {"C0, only ever overlong", "\xc0\xaf", utf8::Status::Invalid, 1},
      {"a lead cut short by ASCII", "\xe2\x95(", utf8::Status::Invalid, 2},
      {"an overlong three-byte form", "\xe0\x80\xaf", utf8::Status::Invalid, 3},
      {"a surrogate", "\xed\xa0\x80", utf8::Status::Invalid, 3},
      {"past U+10FFFF", "\xf4\x90\x80\x80", utf8::Status::Invalid, 4},
      {"the bytes end inside a character", "\xe2\x95", utf8::Status::Incomplete, 2},
  };
  for (const Case& c : cases) {
    const utf8::Decoded decoded = utf8::Decode(c.bytes.data(), c.bytes.size());
    EXPECT_EQ(decoded.Result, c.result) << c.what;
    EXPECT_EQ(decoded.Length, c.length) << c.what;
  }
}

}  // namespace
}  // namespace textwin
