// Content nested without end: lists in a field, children in children, templates inside
// templates. Past Content::kMaxNesting each is one content error, never a stack overflow.
#include <gtest/gtest.h>

#include <string>

#include "ContentFixture.h"
#include "Recorder.h"

using namespace sc;
using sc::test::ContentFixture;
using sc::test::Recorder;

namespace {

std::string nestedList(int depth) {
    return std::string(static_cast<std::size_t>(depth), '[') +
           std::string(static_cast<std::size_t>(depth), ']');
}

// `depth` objects, each the only child of the one before.
std::string nestedChildren(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += R"({"name": "N", "children": [)";
    for (int i = 0; i < depth; ++i)
        text += "]}";
    return text;
}

struct ContentNestingTest : ::testing::Test {
    void SetUp() override { registerComponent<Recorder>("Recorder"); }
    // The error of loading a scene holding `objects`, or "" when it loaded.
    std::string errorLoading(const std::string& objects) {
        files.scene("Deep", R"({"objects": [)" + objects + "]}");
        Runtime runtime({files.dir()});
        try {
            runtime.loadSceneNow("Deep");
        } catch (const ContentError& e) {
            EXPECT_EQ(runtime.rootCount(), 0u);
            return e.what();
        }
        return "";
    }
    // t<from> .. t<to>, each with the next as its child; the last is plain.
    void templateChain(int from, int to) {
        for (int i = from; i < to; ++i)
            files.templ("t" + std::to_string(i),
                        R"({"name": "T", "children": [{"template": "t)" + std::to_string(i + 1) + R"("}]})");
        files.templ("t" + std::to_string(to), R"({"name": "Last"})");
    }
    ContentFixture files;
};

TEST_F(ContentNestingTest, NestingPastTheLimitIsOneErrorAndUpToItLoads) {
    const std::string tooDeepJson = "scenes/Deep.json: lists and objects are nested more than 256 deep";
    const struct {
        const char* what;
        std::string objects;
        std::string error;  // "" when it loads
    } cases[] = {
        {"a list 100,000 deep in a field",
         R"({"name": "A", "components": [{"type": "Recorder", "label": )" + nestedList(100000) + "}]}",
         tooDeepJson},
        {"children 30,000 deep", nestedChildren(30000), tooDeepJson},
        {"a list 250 deep in a field",
         R"({"name": "A", "components": [{"type": "Recorder", "label": )" + nestedList(250) + "}]}",
         "Recorder.label: expected text"},
        {"children 120 deep", nestedChildren(120), ""},
        {"templates inside templates 300 deep", R"({"template": "t0"})",
         "objects are nested more than 256 deep (children and templates inside templates)"},
        // An object placing a template and the template's root count one level each.
        {"templates inside templates 120 deep", R"({"template": "t1000"})", ""},
    };
    templateChain(0, 300);
    templateChain(1000, 1120);
    for (const auto& c : cases) {
        const std::string error = errorLoading(c.objects);
        if (c.error.empty()) {
            EXPECT_EQ(error, "") << c.what;
        } else {
            EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error.substr(0, 400);
        }
    }
}

}  // namespace
