// Level 1 as a player hears it: the game plays headless, driving itself, into OpenAL Soft's
// "wave" output, which records the mix into a file instead of a sound card. The frames keep pace
// with the device, so the file holds what a player would have heard. OpenAL reads its
// configuration once per process, so this program holds nothing else.
//
// One run with the music turned down to 0 gives the effects, one with the effects at 0 the music
// (both through the settings' stored volumes). Checked: the music sits within 6 dB under the
// effects, neither (nor their sum) reaches full scale, every break has a blast starting within
// 100 ms, and two weapon kinds sound different.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/GameSession.h"
#include "app/HeadlessLoop.h"
#include "app/PlatformModules.h"
#include "game/audio/SETTINGUTILS.h"
#include "game/gameplay/Damageable.h"
#include "game/gameplay/TruckController.h"
#include "game/gameplay/gamePlayHandler.h"
#include "platform/ads/AdService.h"
#include "platform/audio/AudioEngine.h"
#include "platform/core/Reflection.h"
#include "platform/notify/NotificationService.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/storage/Prefs.h"
#include "tests/platform/audio/SignalTools.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRate = 44100;
constexpr double kFrame = sc::app::HeadlessLoop::FrameSeconds;
// Level 1 driving itself: the first volleys at frame 207, crates breaking at 231, a barrel at
// 376. The frames before the fight run at once on the silent device; the device records from
// kHeardFrom on.
constexpr int kHeardFrom = 195;
constexpr int kSwitchFrame = 300;   // the second weapon from here on
constexpr int kEffectsUntil = 390;  // 5.4 s heard
constexpr int kMusicUntil = 285;    // 2.6 s heard

// The wave output's file: 32-bit float, stereo, as the configuration below asks.
struct Recording {
    std::vector<float> left, right;
    std::vector<float> mono() const {
        std::vector<float> m(left.size());
        for (std::size_t i = 0; i < m.size(); ++i)
            m[i] = 0.5f * (left[i] + right[i]);
        return m;
    }
};

Recording readFloatWav(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Recording r;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        std::uint32_t size = 0;
        std::memcpy(&size, &bytes[at + 4], 4);
        if (std::memcmp(&bytes[at], "data", 4) == 0) {
            const std::size_t end = std::min(bytes.size(), at + 8 + size);
            for (std::size_t i = at + 8; i + 8 <= end; i += 8) {
                float l = 0, rr = 0;
                std::memcpy(&l, &bytes[i], 4);
                std::memcpy(&rr, &bytes[i + 4], 4);
                r.left.push_back(l);
                r.right.push_back(rr);
            }
            break;
        }
        at += 8 + size + (size & 1);
    }
    return r;
}

// The part of the signal below about 200 Hz, where a blast's boom lives.
std::vector<float> lowBand(const std::vector<float>& s) {
    const float a = 1.0f - std::exp(-2.0f * 3.14159265f * 200.0f / kRate);
    std::vector<float> out(s.size());
    float y1 = 0, y2 = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        y1 += a * (s[i] - y1);
        y2 += a * (y1 - y2);
        out[i] = y2;
    }
    return out;
}

float db(float linear) {
    return 20.0f * std::log10(std::max(linear, 1e-9f));
}

// One run of the level as recorded.
struct Heard {
    Recording sound;
    // Device seconds at the start and the end of the frame of each break: a frame the machine
    // is slow to run spans more than its 1/35 s of sound, and the blast starts somewhere in it.
    std::vector<std::pair<double, double>> breaks;
    std::vector<double> shotsFirst;   // of each volley of the first weapon
    std::vector<double> shotsSecond;  // of the second
    double heardFrom = 0.0;           // device seconds when the device opened
    double heardUntil = 0.0;          // and when the last frame had been played
};

std::vector<float> stretchOf(const Heard& r) {
    return sc::test::slice(r.sound.mono(), r.heardFrom + 0.1, r.heardUntil, kRate);
}

class LevelMixTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        dir_ = fs::temp_directory_path() / ("sc_level_mix_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        std::ofstream(dir_ / "alsoft.conf")
            << "[general]\ndrivers = wave\nchannels = stereo\nsample-type = float32\nfrequency = " << kRate
            << "\nperiod_size = 512\noutput-limiter = false\n[wave]\nfile = " << (dir_ / "out.wav").string()
            << "\n";
        ::setenv("ALSOFT_CONF", (dir_ / "alsoft.conf").c_str(), 1);
        sc::app::registerPlatformTypes();
        effects_ = play(0, 100, kEffectsUntil).release();
        music_ = play(100, 0, kMusicUntil).release();
    }
    static void TearDownTestSuite() {
        delete effects_;
        delete music_;
        fs::remove_all(dir_);
    }

    static void resetProcess() {
        sc::Registry::resetClassState();
        sc::AdService::reset();
        sc::NotificationService::reset();
        sc::Prefs::reset();
    }

    // Level 1 with the first truck, driving itself, at the given stored volumes (percent), heard
    // from frame kHeardFrom to frame `until`.
    static std::unique_ptr<Heard> play(int musicPercent, int effectsPercent, int until) {
        resetProcess();
        fs::remove_all(dir_ / "data");
        sc::app::LaunchOptions options;
        options.headless = true;
        options.contentDir = SC_CONTENT_DIR;
        options.dataDir = (dir_ / "data").string();
        options.level = 1;
        options.truck = 0;
        options.autoplay = true;
        auto session = std::make_unique<sc::app::GameSession>(options, sc::app::addHeadlessModules);
        game::SETTINGUTILS::saveMusicVolume(musicPercent);
        game::SETTINGUTILS::saveEffectsVolume(effectsPercent);

        auto run = std::make_unique<Heard>();
        sc::Runtime& runtime = session->runtime();
        std::set<const sc::SceneObject*> standing;  // breakable objects that still have their 2D collider
        sc::SceneObject* lastShot = nullptr;
        for (int frame = 0; frame < until; ++frame) {
            if (frame == kHeardFrom) {
                // What plays carries on on the new device from where it is.
                sc::AudioEngine::init(sc::AudioBackend::OpenAL);
                EXPECT_EQ(sc::AudioEngine::backend(), sc::AudioBackend::OpenAL);
                run->heardFrom = sc::AudioEngine::playedSeconds();
            }
            game::gamePlayHandler* level = game::gamePlayHandler::Instance();
            if (frame == kSwitchFrame && level) {
                // The fifth kind, a plasma gun, fires on a timer as the first does.
                for (int k = 0; k < 4; ++k)
                    level->NextWeapon();
            }
            const double frameStart = sc::AudioEngine::playedSeconds();
            session->beforeFrame();
            runtime.frame(kFrame);
            const bool heard = frame >= kHeardFrom;
            const double now = sc::AudioEngine::playedSeconds();

            std::vector<game::Damageable*> breakable;
            runtime.FindObjectsOfType(breakable);
            std::set<const sc::SceneObject*> nowStanding;
            for (game::Damageable* d : breakable) {
                const auto& object = dynamic_cast<sc::Component*>(d)->gameObject();
                if (object.GetComponent<sc::Collider2D>()) nowStanding.insert(&object);
            }
            for (const sc::SceneObject* o : standing) {
                if (!nowStanding.contains(o) && heard) run->breaks.emplace_back(frameStart, now);
            }
            standing = std::move(nowStanding);
            if (game::TruckController* truck = game::TruckController::Instance()) {
                sc::SceneObject* shot = truck->projectile.get();
                if (shot && shot != lastShot && heard)
                    (frame < kSwitchFrame ? run->shotsFirst : run->shotsSecond).push_back(frameStart);
                lastShot = shot;
            }
            if (!heard) continue;
            // Keep pace with the device: the next frame runs once it has played this one.
            const double due = run->heardFrom + (frame + 1 - kHeardFrom) * kFrame;
            const auto waitStart = std::chrono::steady_clock::now();
            while (sc::AudioEngine::playedSeconds() < due) {
                if (std::chrono::steady_clock::now() - waitStart > std::chrono::seconds(10)) {
                    ADD_FAILURE() << "the sound device stopped at " << sc::AudioEngine::playedSeconds()
                                  << " s";
                    return run;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        }
        run->heardUntil = run->heardFrom + (until - kHeardFrom) * kFrame;
        session.reset();
        resetProcess();  // closes the device, which finishes the file
        run->sound = readFloatWav(dir_ / "out.wav");
        return run;
    }

    static inline fs::path dir_;
    static inline Heard* effects_ = nullptr;
    static inline Heard* music_ = nullptr;
};

void musicSitsAFewDecibelsUnderTheEffects(const Heard& effectsRun, const Heard& musicRun) {
    ASSERT_FALSE(effectsRun.sound.left.empty());
    ASSERT_FALSE(musicRun.sound.left.empty());
    const float effects = db(sc::test::rms(stretchOf(effectsRun)));
    const float music = db(sc::test::rms(stretchOf(musicRun)));
    std::cout << "effects " << effects << " dBFS RMS, music " << music << " dBFS RMS\n";
    EXPECT_LT(music, effects) << "the music is under the effects";
    EXPECT_LT(effects - music, 6.0f) << "and no more than 6 dB";
    EXPECT_GT(music, -40.0f) << "and heard at all";
}

void nothingReachesFullScale(const Heard& effectsRun, const Heard& musicRun) {
    const float peaks[] = {
        std::max(sc::test::peak(effectsRun.sound.left), sc::test::peak(effectsRun.sound.right)),
        std::max(sc::test::peak(musicRun.sound.left), sc::test::peak(musicRun.sound.right))};
    std::cout << "peaks: effects " << db(peaks[0]) << " dBFS, music " << db(peaks[1]) << " dBFS\n";
    // The whole mix is the sum of the two, so their peaks together bound it.
    EXPECT_LT(peaks[0] + peaks[1], 1.0f);
}

void everyBreakHasABlastWithin100Milliseconds(const Heard& effectsRun) {
    ASSERT_FALSE(effectsRun.breaks.empty()) << "level 1's first seconds break crates";
    const std::vector<float> low = lowBand(effectsRun.sound.mono());
    for (const auto& [at, frameEnd] : effectsRun.breaks) {
        // The boom over the bed of the 300 ms before its frame.
        const float before = sc::test::rms(sc::test::slice(low, at - 0.3, at - 0.02, kRate));
        double onset = -1;
        for (double t = at - 0.02; t < frameEnd + 0.1; t += 0.005) {
            if (sc::test::rms(sc::test::slice(low, t, t + 0.01, kRate)) > 2.0f * before + 0.003f) {
                onset = t - at;
                break;
            }
        }
        EXPECT_GE(onset, -0.02) << "break at " << at << " s: no blast within 100 ms";
        std::cout << "break at " << at << " s, blast onset after " << onset * 1000 << " ms\n";
    }
}

void twoWeaponKindsSoundDifferent(const Heard& effectsRun) {
    const std::vector<float> mix = effectsRun.sound.mono();
    const auto profileAfter = [&](const std::vector<double>& shots) {
        std::vector<float> joined;
        for (const double at : shots) {
            const auto s = sc::test::slice(mix, at, at + 0.12, kRate);
            joined.insert(joined.end(), s.begin(), s.end());
        }
        return sc::test::octaveProfile(joined, kRate);
    };
    ASSERT_GE(effectsRun.shotsFirst.size(), 3u);
    ASSERT_GE(effectsRun.shotsSecond.size(), 3u);
    const float apart = sc::test::profileDistanceDb(profileAfter(effectsRun.shotsFirst),
                                                    profileAfter(effectsRun.shotsSecond));
    std::cout << effectsRun.shotsFirst.size() << " and " << effectsRun.shotsSecond.size() << " volleys, "
              << apart << " dB apart\n";
    EXPECT_GT(apart, 3.0f);
}

// Two runs through the real-time device: one test, so they are played once.
TEST_F(LevelMixTest, LevelOneSoundsAsMixed) {
    ASSERT_NE(effects_, nullptr);
    ASSERT_NE(music_, nullptr);
    {
        SCOPED_TRACE("the music sits a few dB under the effects");
        musicSitsAFewDecibelsUnderTheEffects(*effects_, *music_);
    }
    {
        SCOPED_TRACE("nothing reaches full scale");
        nothingReachesFullScale(*effects_, *music_);
    }
    {
        SCOPED_TRACE("every break has a blast within 100 ms");
        everyBreakHasABlastWithin100Milliseconds(*effects_);
    }
    {
        SCOPED_TRACE("two weapon kinds sound different");
        twoWeaponKindsSoundDifferent(*effects_);
    }
}

}  // namespace
