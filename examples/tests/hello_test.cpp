// The minimal example's own test, with the testing kit: hello's main runs on
// the emulated PC, a name is typed to it, and what a user would see is
// checked: the window against its snapshot, the pause, the exit status and
// the heap left empty.
#include <gtest/gtest.h>
#include <textwin/testing.h>

int HelloMain();  // hello.cpp's main, built under this name

using textwin::testing::Pc;

TEST(Hello, GreetsByNameThenPutsTheScreenBack) {
  Pc pc;  // 25 rows in colour; Pc(7, 25) for monochrome, Pc(3, 50) for 50 rows
  pc.Run(HelloMain);
  ASSERT_TRUE(pc.Waiting());  // for the name
  pc.ExpectSnapshot("hello_asks.txt");

  const uint32_t start = pc.Clock();
  pc.Type("ada lovelace").Press("Enter");
  ASSERT_TRUE(pc.Ended());
  EXPECT_EQ(pc.ExitCode(), 0);
  EXPECT_GE(pc.Clock() - start, 150u);  // the greeting stays 1.5 seconds
  EXPECT_EQ(pc.LiveBlocks(), 0u);       // the window's saved area is freed
  EXPECT_TRUE(pc.Cursor().Visible);
}

TEST(Hello, EditsTheNameAndLeavesOnEsc) {
  Pc pc;
  pc.Run(HelloMain);
  pc.Type("ada").Press("Home").Type("x").Press("Del End");
  EXPECT_EQ(pc.Text(11, 22, 53), "[Xda                           ]");
  pc.Press("Esc");
  EXPECT_EQ(pc.ExitCode(), 1);
  EXPECT_FALSE(pc.Shows("Nice to meet you"));
}
