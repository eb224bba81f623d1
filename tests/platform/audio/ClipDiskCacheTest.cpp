// The sound cache on disk: what it hands back is exactly what was stored, and a file it cannot
// trust (another synthesis version, cut short, damaged, padded) reads as missing, so the sound is
// made again; deleting the folder is always safe.
#include "platform/audio/ClipDiskCache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/audio/AudioClips.h"
#include "platform/audio/ClipRecipes.h"
#include "platform/audio/ClipStore.h"
#include "tests/platform/storage/TempDir.h"

namespace sc {
namespace {

// Floats hold these values exactly, so the round trip can be compared with ==. The header damage
// below counts back over seven samples of four bytes; a change in their number means changing that
// offset.
const std::vector<float> kSamples{0.0f, 0.25f, -0.5f, 1.0f, -1.0f, 0.125f, 0.75f};

TEST(ClipDiskCacheTest, ReadsBackWhatWasSaved) {
    test::TempDir dir;
    const ClipDiskCache cache(dir / "sounds", "v1");
    EXPECT_FALSE(cache.load("button")) << "nothing saved yet";
    ASSERT_TRUE(cache.save("button", kSamples, 22050));
    const auto kept = cache.load("button");
    ASSERT_TRUE(kept);
    EXPECT_EQ(*kept->samples, kSamples);
    EXPECT_EQ(kept->sampleRate, 22050);
    EXPECT_FALSE(cache.load("shot")) << "another recipe's name";
    // The cache's folder is the one thing that appears in the parent, with no temporary file left
    // beside it.
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"sounds"});
}

// One way to spoil a saved file. The text in what also becomes the test's name, so it must be
// unique and made of letters, digits and spaces.
struct Damage {
    const char* what;
    std::function<void(const std::filesystem::path&)> apply;
};

class ClipDiskCacheDamageTest : public ::testing::TestWithParam<Damage> {};

TEST_P(ClipDiskCacheDamageTest, AFileItCannotTrustReadsAsMissing) {
    test::TempDir dir;
    const ClipDiskCache cache(dir.path(), "v1");
    ASSERT_TRUE(cache.save("button", kSamples, 44100));
    // The same cache object loads before and after nothing but the file has changed, so an answer
    // kept in memory would fail the check.
    GetParam().apply(cache.fileOf("button"));
    EXPECT_FALSE(cache.load("button")) << GetParam().what;
}

// Flips one bit and keeps the length, so a check of the size alone would miss it. fromEnd is 1 for
// the last byte and must lie between 1 and the file's size, or the index falls outside the string.
void flipByte(const std::filesystem::path& file, std::size_t fromEnd) {
    std::string bytes = test::readBytes(file);
    bytes[bytes.size() - fromEnd] ^= 0x10;
    test::writeBytes(file, bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Damages, ClipDiskCacheDamageTest,
    ::testing::Values(
        Damage{"deleted", [](const std::filesystem::path& f) { std::filesystem::remove(f); }},
        Damage{"cut short",
               [](const std::filesystem::path& f) {
                   // Four bytes are one float, so the cut need not leave half a sample as a clue.
                   std::filesystem::resize_file(f, std::filesystem::file_size(f) - 4);
               }},
        Damage{"a sample changed", [](const std::filesystem::path& f) { flipByte(f, 3); }},
        Damage{"the header changed", [](const std::filesystem::path& f) { flipByte(f, 7 * 4 + 20); }},
        Damage{"padded",
               [](const std::filesystem::path& f) { test::writeBytes(f, test::readBytes(f) + "x"); }},
        Damage{"empty", [](const std::filesystem::path& f) { test::writeBytes(f, ""); }},
        Damage{"written by other synthesis code",
               [](const std::filesystem::path& f) {
                   // Saved in the same folder under the same name: the first cache can only miss
                   // because both versions share one file and the version is checked on reading.
                   ClipDiskCache(f.parent_path(), "v2").save("button", kSamples, 44100);
               }}),
    [](const ::testing::TestParamInfo<Damage>& info) {
        std::string name = info.param.what;
        for (char& c : name) {
            // GoogleTest accepts no spaces in a test name, so "cut short" becomes "cut_short".
            if (c == ' ') c = '_';
        }
        return name;
    });

// The store with a disk folder, as the program runs it.
class ClipStoreDiskTest : public ::testing::Test {
  protected:
    void SetUp() override { fresh(); }
    void TearDown() override {
        // The folder setting outlives ClipStore::reset(), so it is cleared by itself here, before
        // the temporary folder goes away with the fixture.
        ClipStore::setDiskFolder({});
        fresh();
    }
    // Plays the part of a new program run: clips held in memory are dropped, the folder and its
    // setting stay, and the next get() has to go back to the disk.
    static void fresh() {
        ClipStore::reset();
        AudioClips::reset();
    }
    static std::vector<float> synthesised(const char* name) {
        // Makes the sound straight from its recipe, past the store and the disk. The result of
        // find() is used unchecked, so the name must be that of a known recipe.
        return ClipRecipes::find(name)->make()->samples();
    }

    test::TempDir dir;
    // Must come after dir, since members are initialised in the order they are declared. It uses
    // the build's own version so that it can read what the store writes.
    const ClipDiskCache current{dir / "sounds", ClipDiskCache::buildVersion()};
};

TEST_F(ClipStoreDiskTest, ASoundMadeOnceIsReadBackByTheNextRun) {
    ClipStore::setDiskFolder(dir / "sounds");
    const std::vector<float> made = AudioClips::get("button")->samples();
    EXPECT_EQ(made, synthesised("button"));
    const auto kept = current.load("button");
    ASSERT_TRUE(kept) << "the first run leaves the sound in the folder";
    EXPECT_EQ(*kept->samples, made);

    // What the next run finds in the folder is what it plays: it is not made again.
    ASSERT_TRUE(current.save("button", kSamples, 44100));
    fresh();
    // The recipe does not make kSamples, so getting them proves that the file was read.
    EXPECT_EQ(AudioClips::get("button")->samples(), kSamples);
}

TEST_F(ClipStoreDiskTest, AStaleOrDeletedCacheIsMadeAgain) {
    ClipStore::setDiskFolder(dir / "sounds");
    ClipDiskCache(dir / "sounds", "an older synthesis").save("button", kSamples, 44100);
    EXPECT_EQ(AudioClips::get("button")->samples(), synthesised("button")) << "a stale file is not played";
    ASSERT_TRUE(current.load("button")) << "and is replaced";
    EXPECT_EQ(*current.load("button")->samples, synthesised("button"));

    std::filesystem::remove_all(dir / "sounds");
    // Without this the clip from the first half of the case could be handed back from memory, and
    // the missing folder would go unnoticed.
    fresh();
    EXPECT_EQ(AudioClips::get("button")->samples(), synthesised("button"));
    EXPECT_TRUE(current.load("button")) << "the deleted folder is made again";
}

TEST_F(ClipStoreDiskTest, AFolderThatCannotBeWrittenOnlyCostsTheSynthesis) {
    // With a plain file as its parent the folder cannot be created by any user, whereas permission
    // bits would not stop root.
    test::writeBytes(dir / "file", "not a folder");
    ClipStore::setDiskFolder(dir / "file" / "sounds");
    EXPECT_EQ(AudioClips::get("button")->samples(), synthesised("button"));
}

}  // namespace
}  // namespace sc
