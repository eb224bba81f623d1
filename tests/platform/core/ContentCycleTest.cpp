// Templates that include themselves, directly, through others or as their own root: each is a
// content error naming the chain of templates, never an endless build.
#include <gtest/gtest.h>

#include "ContentFixture.h"
#include "Recorder.h"

using namespace sc;
using sc::test::ContentFixture;
using sc::test::Recorder;

namespace {

class Launcher : public Component {
  public:
    TemplateRef shot;
    static void Reflect(TypeBuilder<Launcher>& t) { t.field("shot", &Launcher::shot); }
};

struct ContentCycleTest : ::testing::Test {
    void SetUp() override {
        registerComponent<Recorder>("Recorder");
        registerComponent<Launcher>("CycleLauncher");
        Recorder::log().clear();
    }
    // The error of loading a scene that places `templateName`, or "" when it loaded.
    std::string errorPlacing(const std::string& templateName) {
        files.scene("S", R"({"objects": [{"name": "Placed", "template": ")" + templateName + R"("}]})");
        Runtime runtime({files.dir()});
        try {
            runtime.loadSceneNow("S");
        } catch (const ContentError& e) {
            EXPECT_EQ(runtime.rootCount(), 0u);
            return e.what();
        }
        return "";
    }
    ContentFixture files;
};

TEST_F(ContentCycleTest, ATemplateThatIncludesItselfIsAnErrorNamingTheChain) {
    files.templ("selfchild", R"({"name": "A", "children": [{"name": "Again", "template": "selfchild"}]})");
    files.templ("selfroot", R"({"template": "selfroot"})");
    files.templ("ring/a", R"({"name": "A", "children": [{"template": "ring/b"}]})");
    files.templ("ring/b",
                R"({"name": "B", "children": [{"name": "Deeper", "children": [{"template": "ring/c"}]}]})");
    files.templ("ring/c", R"({"template": "ring/a"})");
    const struct {
        const char* placed;
        const char* chain;
    } cases[] = {
        {"selfchild",
         "templates/selfchild.json: A/Again: \"selfchild\" includes itself: selfchild -> selfchild"},
        {"selfroot", "\"selfroot\" includes itself: selfroot -> selfroot"},
        {"ring/a", "\"ring/a\" includes itself: ring/a -> ring/b -> ring/c -> ring/a"},
        {"ring/b", "\"ring/b\" includes itself: ring/b -> ring/c -> ring/a -> ring/b"},
    };
    for (const auto& c : cases) {
        const std::string error = errorPlacing(c.placed);
        EXPECT_NE(error.find(c.chain), std::string::npos) << c.placed << ": " << error;
        EXPECT_EQ(error.find("scenes/S.json: Placed: "), 0u) << error;
    }
    EXPECT_TRUE(Recorder::log().empty());
}

// Naming a template in a field (a shot that fires itself) or twice side by side is no cycle.
TEST_F(ContentCycleTest, ATemplateNamedInAFieldOrTwiceSideBySideIsNoCycle) {
    files.templ("shell", R"({"name": "Shell", "components": [{"type": "CycleLauncher", "shot": "shell"}]})");
    files.templ("wheel", R"({"name": "Wheel", "children": [{"template": "shell"}]})");
    files.templ("axle", R"({"name": "Axle", "children": [{"template": "wheel"}, {"template": "wheel"},
                                                        {"template": "shell"}]})");
    EXPECT_EQ(errorPlacing("axle"), "");
    EXPECT_EQ(errorPlacing("shell"), "");
}

}  // namespace
