// The stored text of the schedule: exact round trips and errors that say where.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/notify/ScheduleCodec.h"

using namespace sc;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

// Round-trips schedules through encode and decode, then feeds decode hand-written text to pin the
// format down. The text is a header line followed by one line per notification, its fields split
// by tabs. Decode reports success as a bool and fills the vector and the error string it is given,
// so the tests look at these two after the call.
TEST(ScheduleCodecTest, AwkwardTextRoundTripsExactly) {
    // The NUL entry passes its length, 10, because a string built from the bare literal would stop
    // at "nul".
    const std::vector<ScheduledNotification> schedule = {
        {1, "channel_id", "Test", "Come back", 1700000000, 0},
        {-3, "a\tb", "tab\tnew\nline\rreturn", "\\t is not a tab, \\\\ two backslashes\\", 0, 86400},
        {2147483647, "", "", "", ScheduleCodec::kLatestTime, ScheduleCodec::kLatestTime},
        {4, "ch", "ünïcødé — ✓", std::string("nul\0inside", 10), 5, 1},
    };
    const std::string text = ScheduleCodec::encode(schedule);
    std::vector<ScheduledNotification> back;
    std::string error;
    ASSERT_TRUE(ScheduleCodec::decode(text, back, error)) << error;
    EXPECT_EQ(back, schedule);
    // The second entry holds a real newline, so a count of 5 shows that it was escaped.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 5) << "one header and four lines";
}

TEST(ScheduleCodecTest, ReadsTheDocumentedFormat) {
    std::vector<ScheduledNotification> out;
    std::string error;
    // Both times stand before the two texts here, unlike the order of the struct's fields.
    ASSERT_TRUE(ScheduleCodec::decode("notify-schedule 1\n7\tchannel_id\t100\t60\tTi\\ttle\tLine\\none\n",
                                      out, error));
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0], (ScheduledNotification{7, "channel_id", "Ti\ttle", "Line\none", 100, 60}));
}

TEST(ScheduleCodecTest, EmptyTextIsAnEmptySchedule) {
    // Starts with one default entry, so decode has to clear what was there.
    std::vector<ScheduledNotification> out = {{}};
    std::string error;
    EXPECT_TRUE(ScheduleCodec::decode("", out, error));
    EXPECT_THAT(out, IsEmpty());
    EXPECT_TRUE(ScheduleCodec::decode(ScheduleCodec::encode({}), out, error));
    EXPECT_THAT(out, IsEmpty());
}

TEST(ScheduleCodecTest, AnErrorNamesTheLineAndLeavesNothing) {
    std::vector<ScheduledNotification> out;
    std::string error;
    EXPECT_FALSE(
        ScheduleCodec::decode("notify-schedule 1\n1\tc\t5\t0\tT\tA\n2\tc\tsoon\t0\tT\tB\n", out, error));
    EXPECT_THAT(out, IsEmpty());
    EXPECT_THAT(error, HasSubstr("line 3"));
    EXPECT_THAT(error, HasSubstr("fire time"));
}

}  // namespace
