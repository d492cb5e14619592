/*
 * Checks that a burst of keystrokes pushed in one call goes in up to the queue's capacity, in
 * order, with the count taken returned. Both tests push, then drain with Take until it returns
 * false, comparing what comes out with the burst. The first gives the queue a capacity; the second
 * gives none and refills the queue once it has been emptied.
 */
#include <platform/hosted/key_queue.h>

#include <gtest/gtest.h>

#include <vector>

namespace textwin {
namespace {

using hosted::KeyQueue;
using hosted::Keystroke;

// Keystrokes 1..count, in order.
std::vector<Keystroke> Keys(size_t count) {
  std::vector<Keystroke> keys(count);
  for (size_t i = 0; i < count; ++i)
    keys[i] = static_cast<Keystroke>(i + 1);
  return keys;
}

TEST(KeyQueue, ABurstTakesAsManyAsFitInOrderAndDropsTheRest) {
  struct Case {
    const char* what;
    size_t queued;  // before the burst
    size_t burst;
    // The smaller of the burst and the room left: with 10 queued, 5 of a burst of 8 fit, which
    // fills the buffer at 15.
    size_t taken;
  } cases[] = {
      {"into an empty buffer, fewer than fit", 0, 4, 4},
      {"into an empty buffer, exactly as many as fit", 0, hosted::BiosBufferKeystrokes,
       hosted::BiosBufferKeystrokes},
      {"one more than fits", 0, hosted::BiosBufferKeystrokes + 1, hosted::BiosBufferKeystrokes},
      {"many more than fit", 0, 40, hosted::BiosBufferKeystrokes},
      {"into a buffer holding some", 10, 8, 5},
      {"into a full buffer", hosted::BiosBufferKeystrokes, 3, 0},
      {"nothing", 3, 0, 0},
  };
  for (const Case& c : cases) {
    KeyQueue queue(hosted::BiosBufferKeystrokes);
    // No burst holds 0xFFFF, so a burst keystroke that got ahead of these would show up as a
    // mismatch below.
    for (size_t i = 0; i < c.queued; ++i)
      ASSERT_TRUE(queue.Push(Keystroke{0xFFFF}));
    const std::vector<Keystroke> burst = Keys(c.burst);
    EXPECT_EQ(queue.Push(burst.data(), burst.size()), c.taken) << c.what;
    EXPECT_EQ(queue.Pending(), c.queued + c.taken) << c.what;
    Keystroke key = 0;
    for (size_t i = 0; i < c.queued; ++i)
      ASSERT_TRUE(queue.Take(key));
    for (size_t i = 0; i < c.taken; ++i) {
      ASSERT_TRUE(queue.Take(key)) << c.what;
      EXPECT_EQ(key, burst[i]) << c.what << ", keystroke " << i;
    }
    EXPECT_FALSE(queue.Take(key)) << c.what;
  }
}

TEST(KeyQueue, AnUnboundedQueueTakesAWholeBurstAfterItEmptied) {
  KeyQueue queue;
  const std::vector<Keystroke> burst = Keys(100);
  EXPECT_EQ(queue.Push(burst.data(), burst.size()), burst.size());
  Keystroke key = 0;
  // The Take that finds the queue empty must leave key alone, as the next check reads the last
  // keystroke from it.
  while (queue.Take(key)) {
  }
  EXPECT_EQ(key, burst.back());
  EXPECT_EQ(queue.Push(burst.data(), burst.size()), burst.size());
  ASSERT_TRUE(queue.Take(key));
  EXPECT_EQ(key, burst.front()) << "the queue starts again from the burst's first";
}

}  // namespace
}  // namespace textwin
