// The ghost file: a run packed and read back within its steps, damaged or cut files refused, and
// the pose between samples.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/gameplay/GhostTrack.h"

namespace {

using game::GhostPose;
using game::GhostTrack;

// A truck rolling right along a bump, wheels turning, for `count` frames of 1/35 s.
GhostTrack rollingRun(int count) {
    // Every field gets a value of its own, so the round-trip test can tell a field that was
    // dropped or swapped from one that came back.
    GhostTrack t;
    t.level = 7;
    t.truck = 3;
    t.version = "1.0.0";
    t.contentHash = 0x0123456789abcdefull;
    t.timeUsed = static_cast<float>(count) / 35.0f;
    for (int i = 0; i < count; ++i) {
        game::GhostSample s;
        // The first sample lies at 1/35 s, not at 0, and the last one falls on `timeUsed`: with
        // 700 frames both are 20 s.
        s.time = static_cast<float>(i + 1) / 35.0f;
        const float x = -4.41f + 0.4f * static_cast<float>(i);
        s.pose.parts[GhostPose::kBody] = {{x, -6.62f + std::sin(x * 0.3f), -1.81f}, 10.0f * std::sin(x)};
        // `std::remainder` keeps the wheel angle within -180 to 180: frame 4 gives -160, frame 5
        // turns -200 into 160. The jump across the half turn is part of the data the encoding has
        // to carry.
        s.pose.parts[GhostPose::kBackWheel] = {{x - 1.45f, -7.3f, -1.81f},
                                               std::remainder(-40.0f * i, 360.0f)};
        s.pose.parts[GhostPose::kFrontWheel] = {{x + 1.4f, -7.3f, -1.81f},
                                                std::remainder(-40.0f * i, 360.0f)};
        t.samples.push_back(s);
    }
    return t;
}

// Encodes 700 samples and decodes them again. The size limit is half of the raw 52 bytes a sample,
// so 18200 bytes for this run. The pose is compared within small tolerances, because the packing
// works in steps and need not return the exact floats.
TEST(GhostTrackTest, ARunReadsBackWithinItsStepsAndPacksSmall) {
    const GhostTrack run = rollingRun(700);
    const std::string bytes = run.encode();
    // Twelve floats and a time a sample would be 52 bytes.
    EXPECT_LT(bytes.size(), run.samples.size() * 26);
    std::string why;
    const auto back = GhostTrack::decode(bytes, why);
    // The checks below dereference `back`, so the test has to stop here when decoding fails; `why`
    // then gives the reason.
    ASSERT_TRUE(back) << why;
    EXPECT_EQ(back->level, 7);
    EXPECT_EQ(back->truck, 3);
    EXPECT_EQ(back->version, "1.0.0");
    EXPECT_EQ(back->contentHash, run.contentHash);
    EXPECT_NEAR(back->timeUsed, run.timeUsed, 1e-6);
    // A fatal check, because the loop indexes both sample lists by the length of the original.
    ASSERT_EQ(back->samples.size(), run.samples.size());
    for (std::size_t i = 0; i < run.samples.size(); ++i) {
        EXPECT_NEAR(back->samples[i].time, run.samples[i].time, 1e-6);
        for (std::size_t p = 0; p < 3; ++p) {
            const auto& a = run.samples[i].pose.parts[p];
            const auto& b = back->samples[i].pose.parts[p];
            ASSERT_LT(glm::length(a.position - b.position), 0.0001f) << i << " " << p;
            // The angles are compared as plain numbers, so decoding must also return the same
            // turn: 200 in place of -160 would fail.
            ASSERT_NEAR(a.angle, b.angle, 0.001f) << i << " " << p;
        }
    }
}

TEST(GhostTrackTest, DamagedOrForeignFilesAreRefused) {
    const std::string good = rollingRun(50).encode();
    std::string flipped = good;
    // The XOR changes a single bit in the middle and leaves the length as it was, so a length
    // check alone cannot refuse this case.
    flipped[flipped.size() / 2] ^= 0x10;
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"empty", ""},
        {"another file", "SQLite format 3\0 and so on"},
        {"magic only", "SCGHOST1"},
        {"cut short", good.substr(0, good.size() - 20)},
        {"one bit flipped", flipped},
        {"trailing bytes", good + "x"},
    };
    for (const Case& c : cases) {
        // A new string for each case, so a reason left by the case before cannot satisfy the check
        // that a refusal explains itself.
        std::string why;
        EXPECT_FALSE(GhostTrack::decode(c.bytes, why)) << c.what;
        EXPECT_FALSE(why.empty()) << c.what;
    }
}

TEST(GhostTrackTest, ThePoseBetweenSamplesIsBlendedAndTurnsTheShortWay) {
    GhostTrack t;
    game::GhostSample a, b;
    a.time = 1;
    a.pose.parts[GhostPose::kBody] = {{0, 0, 0}, 170};
    b.time = 2;
    b.pose.parts[GhostPose::kBody] = {{2, 4, 0}, -170};
    t.samples = {a, b};
    std::size_t cursor = 0;
    // 1.5 s is halfway between the samples at 1 s and 2 s, so the body is expected halfway from
    // (0, 0) to (2, 4), at (1, 2).
    const GhostPose mid = t.poseAt(1.5f, cursor);
    EXPECT_NEAR(mid.parts[0].position.x, 1, 1e-5);
    EXPECT_NEAR(mid.parts[0].position.y, 2, 1e-5);
    // 170° to -170° is 20° through 180°, not 340° back through 0°.
    EXPECT_NEAR(std::remainder(mid.parts[0].angle, 360.0f), 180, 1e-3);
    // Times before the first sample and after the last give the end poses unchanged; nothing is
    // extrapolated.
    EXPECT_EQ(t.poseAt(0, cursor).parts[0].position, a.pose.parts[0].position);
    EXPECT_EQ(t.poseAt(9, cursor).parts[0].position, b.pose.parts[0].position);
}

TEST(GhostTrackTest, AReplayGoingBackInTimeFindsItsSamplesAgain) {
    const GhostTrack run = rollingRun(300);
    std::size_t cursor = 0;
    // The times jump back and forth while `cursor` keeps its value from call to call, so a cursor
    // that could only move forward would fail at the second time. All of them lie within the run,
    // which ends at 300 / 35, about 8.57 s.
    for (float time : {5.0f, 1.0f, 7.5f, 0.5f, 8.0f, 2.25f}) {
        std::size_t fresh = 0;
        const GhostPose withCursor = run.poseAt(time, cursor);
        const GhostPose searched = run.poseAt(time, fresh);
        // The body's x grows evenly, so blending keeps to the line between samples too: 2.25 s is
        // sample position 77.75, which gives x = -4.41 + 31.1 = 26.69.
        EXPECT_EQ(withCursor.parts[0].position, searched.parts[0].position) << time;
        // Sample i sits at (i + 1) / 35 s with x = -4.41 + 0.4 i.
        EXPECT_NEAR(withCursor.parts[0].position.x, -4.41f + 0.4f * (time * 35 - 1), 1e-3) << time;
    }
}

}  // namespace
