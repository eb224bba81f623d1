/*
 * Checks the text side of the store links: percent-encoding, the id query, and the two checks that
 * decide which package names and developer ids are accepted. The functions are called directly
 * with no setup, and the package names run as a table with one test per row. The two open
 * functions are given only empty settings here, which they must refuse.
 */
#include "game/services/StoreLinks.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(StoreLinksTest, EncodesEverythingButTheUnreservedCharacters) {
    EXPECT_EQ(StoreLinks::urlEncode("org.example_app-1~"), "org.example_app-1~");
    EXPECT_EQ(StoreLinks::urlEncode("a b&c=d?e#f/g"), "a%20b%26c%3Dd%3Fe%23f%2Fg");
    // The two bytes of this UTF-8 letter are encoded one by one, each as a percent sign and two
    // uppercase hex digits.
    EXPECT_EQ(StoreLinks::urlEncode("\xc3\xa9"), "%C3%A9");
    EXPECT_EQ(StoreLinks::urlEncode(""), "");
}

TEST(StoreLinksTest, LinkAddsTheIdQuery) {
    EXPECT_EQ(StoreLinks::link("https://s.example/p", "Dev & Co"), "https://s.example/p?id=Dev%20%26%20Co");
}

struct NameCase {
    const char* name;
    bool valid;
};

class PackageNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(PackageNameTest, AcceptsDottedIdentifiersOnly) {
    EXPECT_EQ(StoreLinks::validPackageName(GetParam().name), GetParam().valid) << GetParam().name;
}

// Besides the empty string, each false row breaks one rule: no dot, an empty part in the middle,
// at the start or at the end, a part that begins with a digit, a space, a semicolon.
INSTANTIATE_TEST_SUITE_P(Names, PackageNameTest,
                         ::testing::Values(NameCase{"org.example.steelconvoy", true}, NameCase{"a.b", true},
                                           NameCase{"com.Example.App_2", true}, NameCase{"", false},
                                           NameCase{"single", false}, NameCase{"org..app", false},
                                           NameCase{".org.app", false}, NameCase{"org.app.", false},
                                           NameCase{"org.1app", false}, NameCase{"org.app name", false},
                                           NameCase{"org.app;rm", false}));

TEST(StoreLinksTest, DeveloperIdNeedsOneToHundredPrintableCharacters) {
    EXPECT_TRUE(StoreLinks::validDeveloperId("Example Dev & Co"));
    EXPECT_FALSE(StoreLinks::validDeveloperId(""));
    // 101 is the first length refused and 100, below, the last one accepted.
    EXPECT_FALSE(StoreLinks::validDeveloperId(std::string(101, 'a')));
    EXPECT_TRUE(StoreLinks::validDeveloperId(std::string(100, 'a')));
    EXPECT_FALSE(StoreLinks::validDeveloperId("dev\nid"));
}

TEST(StoreLinksTest, OpeningRefusesMissingSettings) {
    EXPECT_FALSE(StoreLinks::openAppPage(""));
    EXPECT_FALSE(StoreLinks::openDeveloperPage(""));
}

}  // namespace
}  // namespace game
