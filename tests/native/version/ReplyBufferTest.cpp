#include "version/ReplyBuffer.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace kd::version {
namespace {

TEST(AppendReplyData, KeepsEveryChunkUpToTheLimit) {
  std::string reply;
  bool over = false;
  EXPECT_EQ(AppendReplyData(reply, over, "abc", 1, 3, 8), 3u);
  EXPECT_EQ(AppendReplyData(reply, over, "", 1, 0, 8), 0u);
  EXPECT_EQ(AppendReplyData(reply, over, "defgh", 5, 1, 8), 5u);  // exactly at the limit
  EXPECT_EQ(reply, "abcdefgh");
  EXPECT_FALSE(over);
}

TEST(AppendReplyData, AChunkPastTheLimitEndsTheTransferAndIsNotKept) {
  std::string reply;
  bool over = false;
  EXPECT_EQ(AppendReplyData(reply, over, "abcdef", 2, 3, 8), 6u);
  EXPECT_EQ(AppendReplyData(reply, over, "ghi", 3, 1, 8), 0u);
  EXPECT_TRUE(over);
  EXPECT_EQ(reply, "abcdef");
  // Later chunks, even small ones, are refused too.
  EXPECT_EQ(AppendReplyData(reply, over, "g", 1, 1, 8), 0u);
  EXPECT_EQ(reply, "abcdef");
}

TEST(AppendReplyData, AnOverflowingSizeTimesCountIsOverTheLimit) {
  std::string reply;
  bool over = false;
  const std::size_t huge = SIZE_MAX / 2 + 1;
  EXPECT_EQ(AppendReplyData(reply, over, "x", huge, 2), 0u);
  EXPECT_TRUE(over);
  EXPECT_TRUE(reply.empty());
}

TEST(AppendReplyData, TheDefaultLimitIsOneMebibyte) {
  std::string reply;
  bool over = false;
  const std::string chunk(64 * 1024, 'x');
  for (int i = 0; i < 16; ++i) ASSERT_EQ(AppendReplyData(reply, over, chunk.data(), 1, chunk.size()), chunk.size());
  EXPECT_EQ(reply.size(), kMaxReplyBytes);
  EXPECT_EQ(AppendReplyData(reply, over, "x", 1, 1), 0u);
  EXPECT_TRUE(over);
}

TEST(OnVersionReplyData, AFailureToStoreStopsTheTransferInsteadOfThrowingIntoTheLibrary) {
  ReplySink sink;
  char byte = 'x';
  ASSERT_EQ(OnVersionReplyData(&byte, 1, 1, &sink), 1u);
  // Past what a string can hold at all: storing it throws, and the callback must not let that
  // reach the transfer library's C frames. The length is refused before any byte is read.
  sink.limit = static_cast<std::size_t>(-1);
  const std::size_t huge = sink.body.max_size();
  EXPECT_EQ(OnVersionReplyData(&byte, 1, huge, &sink), 0u);
  EXPECT_TRUE(sink.failed);
  EXPECT_TRUE(sink.Incomplete());
  // Once failed, later pieces are refused too, so the body never looks whole again.
  EXPECT_EQ(OnVersionReplyData(&byte, 1, 1, &sink), 0u);
  EXPECT_EQ(sink.body, "x");
}

}  // namespace
}  // namespace kd::version
