/*
 * Checks the limits of Text, a string of at most 255 bytes counted from position 1: where
 * construction cuts, what a read outside gives, and which edits are refused.
 */
#include <gtest/gtest.h>

#include <string>

#include <textwin/text.h>

namespace textwin {
namespace {

TEST(Text, FromCStringCutsAt255) {
  const std::string longer(300, 'x');
  const Text text(longer.c_str());
  EXPECT_EQ(text.Length(), 255);
  EXPECT_EQ(text[255], 'x');
  EXPECT_EQ(text[256 - 1], 'x');
  EXPECT_EQ(Text("").Length(), 0);
}

TEST(Text, PositionsCountFromOneAndOutsideReadsZero) {
  const Text text("abc");
  EXPECT_EQ(text[1], 'a');
  EXPECT_EQ(text[3], 'c');
  EXPECT_EQ(text[0], 0);
  EXPECT_EQ(text[4], 0);
}

TEST(Text, ComparesWithCStringsAsBytes) {
  EXPECT_TRUE(Text("\x84iti") == "\x84iti");
  EXPECT_FALSE(Text("abc") == "abd");
  EXPECT_FALSE(Text("abc") == "ab");
}

TEST(Text, InsertAndDeleteKeepTheRestInOrder) {
  Text text("ac");
  EXPECT_TRUE(text.Insert(2, 'b'));
  EXPECT_TRUE(text.Insert(4, 'd'));
  EXPECT_TRUE(text.Insert(1, '_'));
  EXPECT_EQ(text, "_abcd");
  // With five characters in place, 6 would still append; 7 would leave a gap, and 0 lies before
  // the first position.
  EXPECT_FALSE(text.Insert(7, 'x'));
  EXPECT_FALSE(text.Insert(0, 'x'));
  text.Delete(1);
  // The text is "abcd" here, and a count past the end removes just what is there, "cd".
  text.Delete(3, 200);
  EXPECT_EQ(text, "ab");
  text.Delete(3);
  EXPECT_EQ(text, "ab");
}

TEST(Text, StopsGrowingAtCapacity) {
  Text text;
  for (int i = 0; i < 255; ++i)
    EXPECT_TRUE(text.Append('a'));
  EXPECT_FALSE(text.Append('b'));
  EXPECT_FALSE(text.Insert(1, 'b'));
  EXPECT_EQ(text.Length(), 255);
  EXPECT_EQ(text[1], 'a');
}

}  // namespace
}  // namespace textwin
