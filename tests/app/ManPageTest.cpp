// The manual page, the AppStream metadata and the program agree: every option of --help is in the
// manual with the same argument, and each names the version the program prints.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <sstream>

#include "ProgramRunner.h"
#include "tests/platform/storage/TempDir.h"

using namespace sc::test;
using ::testing::HasSubstr;

namespace {

// The page in the source tree, so these tests need no install.
const std::string kManPage = std::string(SC_SOURCE_DIR) + "/data/steelconvoy.6";

// "-h,--help" or "-h, --help" -> "--help"; "--log-level LEVEL:{info,error,off}" -> "--log-level LEVEL".
std::string optionSpec(std::string text) {
    // Without this "-h,--help" would be a single word starting with one dash, and the long name
    // would be lost.
    std::replace(text.begin(), text.end(), ',', ' ');
    std::istringstream words(text);
    std::string name, argument;
    for (std::string word; words >> word;) {
        if (word.rfind("--", 0) == 0)
            name = word;
        else if (word[0] != '-' && argument.empty())
            argument = word.substr(0, word.find(':'));
    }
    // With several long names the last one counts, and only the first word without a dash is taken
    // as the argument.
    return argument.empty() ? name : name + " " + argument;
}

// An option line is known by its indent of two spaces and a dash; headings and wrapped
// descriptions are passed over. The result is sorted, as is that of manOptions, so the two texts
// may list options in different orders.
std::vector<std::string> helpOptions(const std::string& help) {
    std::vector<std::string> out;
    std::istringstream lines(help);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("  -", 0) != 0) continue;
        // The search for the double space starts after the indent and finds the gap before the
        // description. When there is none, the whole line is kept.
        out.push_back(optionSpec(line.substr(0, line.find("  ", 2))));
    }
    std::sort(out.begin(), out.end());
    return out;
}

// The lines after ".TP" in the OPTIONS section: ".BI \-\-frames " N"".
std::vector<std::string> manOptions(const std::string& page) {
    // Headings switch the section on and off, so tags elsewhere in the page are not taken for
    // options.
    std::vector<std::string> out;
    std::istringstream lines(page);
    bool inOptions = false, afterTp = false;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(".SH", 0) == 0) inOptions = line == ".SH OPTIONS";
        if (!inOptions) continue;
        if (afterTp) {
            // Strips the macro name, the backslashes and the quotes: .BI \-\-frames " N" becomes
            // "--frames  N", and optionSpec closes the double space.
            line = std::regex_replace(line, std::regex(R"(^\.BI? |\\|")"), "");
            out.push_back(optionSpec(line));
        }
        // Set after the line has been handled, so it applies to the next line alone. The match is
        // exact: a .TP with an indent argument would not count.
        afterTp = line == ".TP";
    }
    std::sort(out.begin(), out.end());
    return out;
}

// Returns the text from the heading up to the next one, or to the end of the page for the last
// section. A missing section comes back empty, so the checks on its contents fail.
std::string section(const std::string& page, const std::string& name) {
    const std::size_t start = page.find(".SH " + name + "\n");
    if (start == std::string::npos) return {};
    return page.substr(start, page.find("\n.SH ", start + 1) - start);
}

TEST(ManPageTest, ListsEveryOptionOfTheHelpWithItsArgument) {
    TempDir work;
    const ProgramResult help = runProgram(work.path(), {"--help"});
    ASSERT_EQ(help.exitCode, 0);
    const std::vector<std::string> fromHelp = helpOptions(help.out);
    // Guards against a change in the help layout that would leave little or nothing to compare.
    // The next check makes sure that arguments are read along with the names.
    ASSERT_GE(fromHelp.size(), 20u) << help.out;
    EXPECT_THAT(fromHelp, ::testing::Contains("--frames N"));
    EXPECT_EQ(manOptions(readText(kManPage)), fromHelp);
}

TEST(ManPageTest, NamesTheExitCodesAndTheFilesItUses) {
    const std::string page = readText(kManPage);
    const std::string exits = section(page, "EXIT STATUS");
    for (const char* code : {".B 0\n", ".B 1\n", ".B 2\n"})
        EXPECT_THAT(exits, HasSubstr(code));
    const std::string files = section(page, "FILES");
    for (const char* file : {"progress.db", "share/steelconvoy", "steelconvoy.desktop", "hicolor"})
        EXPECT_THAT(files, HasSubstr(file));
    EXPECT_THAT(section(page, "ENVIRONMENT"), HasSubstr("STEELCONVOY_CONTENT"));
}

TEST(ManPageTest, ProgramManualAndMetadataGiveOneVersion) {
    TempDir work;
    const ProgramResult version = runProgram(work.path(), {"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, "steelconvoy " SC_PROJECT_VERSION "\n");
    EXPECT_EQ(version.err, "");
    EXPECT_THAT(readText(kManPage), HasSubstr("\"Steel Convoy " SC_PROJECT_VERSION "\""));
    // The template is read, not an installed copy, so the version has to be written out in it. The
    // text needs a name of its own because the match results point into it.
    const std::string metainfo =
        readText(std::string(SC_SOURCE_DIR) + "/data/org.steelconvoy.SteelConvoy.metainfo.xml.in");
    std::smatch newest;
    // The pattern contains a parenthesis followed by a quote, which would end a plain raw string;
    // hence the "re" delimiter.
    ASSERT_TRUE(std::regex_search(metainfo, newest, std::regex(R"re(<release version="([^"]+)")re")));
    EXPECT_EQ(newest[1].str(), SC_PROJECT_VERSION) << "the first release listed is the newest";
}

}  // namespace
