/*
 * Holds the built-in sounds to what the game expects of them: the exact set of names, the length
 * and loop flag of each, and a signal that is audible, level and free of clicks. One table drives
 * both the name check and a parameterised test that runs once per row. Other tests compare the
 * weapon sounds in pairs and follow the two layers of caching, where AudioClips hands out clip
 * objects and ClipStore keeps the samples under them. Both caches are shared by the whole process,
 * so the caching tests reset them before they rely on a count or an address.
 */
#include "platform/audio/AudioClips.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/audio/ClipRecipes.h"
#include "platform/audio/ClipStore.h"
#include "tests/platform/audio/SignalTools.h"

namespace sc {
namespace {

// One row per built-in sound. A new sound needs a row here or the name test fails, and the row
// also gives it a run of the signal checks.
struct Expected {
    const char* name;
    bool loop;
    float minSeconds;
    float maxSeconds;
};

// What the game relies on: the names it asks for, which ones loop, and lengths that fit their use.
constexpr Expected kExpected[] = {
    {"engine_idle", true, 0.5f, 3.0f},
    {"engine_drive", true, 0.5f, 3.0f},
    {"beam", true, 0.5f, 3.0f},
    {"shot", false, 0.2f, 0.8f},
    {"explosion", false, 0.8f, 3.0f},
    {"weapon_vulcan", false, 0.05f, 0.18f},  // fires every 0.18 s: over before the next shot
    {"weapon_sologun", false, 0.15f, 0.35f},
    {"weapon_sniper", false, 0.3f, 0.9f},
    {"weapon_seeker", false, 0.3f, 0.9f},
    {"weapon_plasmagun", false, 0.1f, 0.3f},
    {"weapon_plasmabeam", false, 0.3f, 1.5f},
    {"weapon_plasmabeamheavy", false, 0.3f, 1.5f},
    {"weapon_lightning", false, 0.3f, 1.5f},
    {"weapon_flame", false, 0.3f, 1.5f},
    {"weapon_laserimpulse", false, 0.1f, 0.45f},
    {"button", false, 0.05f, 0.3f},
    {"loading", false, 0.3f, 2.0f},
    {"loading_in", false, 0.2f, 1.5f},
    {"loading_out", false, 0.2f, 1.5f},
    {"character", false, 0.2f, 1.5f},
    {"level_complete", false, 1.0f, 3.5f},
    {"level_fail", false, 1.0f, 3.5f},
    {"menu_intro", false, 0.5f, 3.0f},
    {"versus", false, 0.5f, 3.0f},
    {"music_menu", true, 16.0f, 30.0f},
    {"music_level", true, 16.0f, 30.0f},
};

TEST(AudioClipsTest, NamesAreExactlyTheBuiltInSounds) {
    std::vector<std::string> expected;
    for (const Expected& e : kExpected)
        expected.emplace_back(e.name);
    // Order is ignored, but a missing, extra or repeated name fails.
    EXPECT_THAT(AudioClips::names(), ::testing::UnorderedElementsAreArray(expected));
}

// A player tells the guns apart: every two kinds differ by at least 3 dB per octave band on
// average, or one rings half as long again as the other.
TEST(AudioClipsTest, EveryWeaponKindSoundsDifferent) {
    const char* kinds[] = {"weapon_vulcan",          "weapon_sologun",   "weapon_sniper",
                           "weapon_seeker",          "weapon_plasmagun", "weapon_plasmabeam",
                           "weapon_plasmabeamheavy", "weapon_lightning", "weapon_flame",
                           "weapon_laserimpulse"};
    for (const char* a : kinds) {
        for (const char* b : kinds) {
            // Keeps each pair once and skips a sound against itself, so ten kinds give 45
            // comparisons.
            if (std::string_view(a) >= b) continue;
            const auto ca = AudioClips::get(a), cb = AudioClips::get(b);
            ASSERT_TRUE(ca && cb) << a << " " << b;
            // Longer over shorter, so the ratio is at least 1 whichever comes first: 0.6 s against
            // 0.3 s gives 2, which is enough without any difference in tone.
            const float lengths = std::max(ca->length(), cb->length()) / std::min(ca->length(), cb->length());
            const float apart = test::profileDistanceDb(test::octaveProfile(ca->samples(), ca->sampleRate()),
                                                        test::octaveProfile(cb->samples(), cb->sampleRate()));
            EXPECT_TRUE(lengths > 1.5f || apart > 3.0f)
                << a << " and " << b << ": lengths x" << lengths << ", " << apart << " dB apart";
        }
    }
}

TEST(AudioClipsTest, UnknownNameGivesNull) {
    EXPECT_EQ(AudioClips::get("no_such_sound"), nullptr);
    EXPECT_EQ(AudioClips::get(""), nullptr);
}

TEST(AudioClipsTest, AResetHandsOutNewClipsOverTheStoredSamples) {
    // Drops clips handed out by earlier tests, so the first get below builds a new clip object.
    AudioClips::reset();
    const auto first = AudioClips::get("button");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(AudioClips::get("button"), first);
    const std::size_t synthesised = ClipStore::synthesisedCount();
    AudioClips::reset();
    const auto again = AudioClips::get("button");
    ASSERT_NE(again, nullptr);
    // `first` is still held, so its address cannot have been reused and a different pointer really
    // means a new object.
    EXPECT_NE(again, first);
    EXPECT_EQ(again->name(), "button");
    // Compares addresses, not contents: both clips must refer to the same stored samples.
    EXPECT_EQ(&again->samples(), &first->samples()) << "not synthesised again";
    EXPECT_EQ(ClipStore::synthesisedCount(), synthesised);
}

TEST(AudioClipsTest, ClipsAreResynthesisedIdentically) {
    const auto first = AudioClips::get("button");
    // Both layers have to be emptied. With AudioClips alone reset, the new clip would sit on the
    // stored samples and nothing would be synthesised again.
    ClipStore::reset();
    AudioClips::reset();
    const auto again = AudioClips::get("button");
    EXPECT_NE(&again->samples(), &first->samples());
    // Equal element by element, with no tolerance, so a recipe has to give the same output on
    // every run.
    EXPECT_EQ(again->samples(), first->samples());
    // Counted from the reset above, so the one synthesis is the second "button".
    EXPECT_EQ(ClipStore::synthesisedCount(), 1u);
}

class BuiltInSoundTest : public ::testing::TestWithParam<Expected> {};

TEST_P(BuiltInSoundTest, IsAudibleNormalisedAndClean) {
    const Expected& e = GetParam();
    const auto clip = AudioClips::get(e.name);
    ASSERT_NE(clip, nullptr);
    const auto& x = clip->samples();
    EXPECT_EQ(clip->name(), e.name);
    EXPECT_EQ(clip->sampleRate(), AudioClip::kDefaultSampleRate);
    EXPECT_GE(clip->length(), e.minSeconds);
    EXPECT_LE(clip->length(), e.maxSeconds);
    // The loop flag is kept with the recipe, not with the clip.
    ASSERT_EQ(ClipRecipes::find(e.name)->loop, e.loop);

    EXPECT_TRUE(std::all_of(x.begin(), x.end(), [](float s) { return std::isfinite(s); }));
    // A peak of -3 dBFS is about 0.708 of full scale, and the tolerance allows roughly 0.700 to
    // 0.716.
    EXPECT_NEAR(20.0f * std::log10(test::peak(x)), -3.0f, 0.1f) << "peak in dBFS";
    // The peak alone could come from a single spike, so the average level is checked too.
    EXPECT_GT(test::rms(x), 0.05f) << "audible";
    // Summed in double, since a float total would lose precision over the many samples of a music
    // clip.
    double mean = 0.0;
    for (float s : x)
        mean += s;
    EXPECT_LT(std::fabs(mean / static_cast<double>(x.size())), 0.01) << "no DC offset";
    // Pleasant rather than hissy: most of the energy well below 2 kHz.
    EXPECT_LT(test::brightness(x), 0.1f);

    // Loops join up; one-shots start and end in silence. Either way no click at the ends.
    EXPECT_LT(std::fabs(x.front()), 0.02f);
    EXPECT_LT(std::fabs(x.back()), 0.02f);
    if (e.loop) {
        // The two checks above do not cover this: ends of 0.019 and -0.019 pass both, yet leave a
        // step of 0.038 at the join.
        EXPECT_LT(std::fabs(x.front() - x.back()), 0.02f);
    }
}

INSTANTIATE_TEST_SUITE_P(AllNames, BuiltInSoundTest, ::testing::ValuesIn(kExpected),
                         [](const ::testing::TestParamInfo<Expected>& info) {
                             // GoogleTest accepts only letters, digits and underscores here, and
                             // no repeats, so the names in the table must keep to that.
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace sc
