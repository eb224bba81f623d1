// fuzz_content's structure-aware mutator, in the normal suite: its output stays JSON and reaches
// the content errors byte mutations never found in minutes (a template including itself, nesting
// past the limit), never crashing the loader.
#include <gtest/gtest.h>

#include <string>

#include "ContentFixture.h"
#include "Recorder.h"
#include "fuzz/ContentMutator.h"

using namespace sc;

namespace {

TEST(ContentMutatorTest, MutationsStayJsonAndReachCyclesAndDeepNesting) {
    registerComponent<sc::test::Recorder>("Recorder");
    sc::test::ContentFixture files;
    const std::string seed =
        R"({"name": "T", "components": [{"type": "Recorder", "label": "t"}]})"
        "\n---\n"
        R"({"objects": [{"name": "A", "children": [{"template": "t0"}]}, {"name": "B"}]})";
    int cycles = 0, deep = 0, loaded = 0, kept = 0;
    std::string input = seed;
    for (unsigned int i = 0; i < 2000; ++i) {
        std::string out;
        if (!fuzz::mutateContent(input, i, out)) {
            input = seed;  // left to byte mutations: too deep to walk, or broken
            continue;
        }
        ++kept;
        Runtime runtime({files.dir()});
        const std::vector<std::string_view> parts = [&] {
            std::vector<std::string_view> p;
            std::string_view rest = out;
            for (std::size_t at; (at = rest.find("\n---\n")) != std::string_view::npos;) {
                p.push_back(rest.substr(0, at));
                rest.remove_prefix(at + 5);
            }
            p.push_back(rest);
            return p;
        }();
        try {
            for (std::size_t t = 0; t + 1 < parts.size(); ++t)
                runtime.content().templateFromText("t" + std::to_string(t), parts[t]);
            runtime.content().buildSceneFromText("scenes/Fuzz.json", parts.back());
            ++loaded;
        } catch (const ContentError& e) {
            const std::string what = e.what();
            cycles += what.find("includes itself") != std::string::npos;
            deep += what.find("nested more than 256 deep") != std::string::npos;
        }
        // Mutations build on each other now and then, as a fuzzer's corpus does.
        input = i % 3 == 0 ? out : seed;
    }
    EXPECT_GT(kept, 1000) << "most inputs are changed as JSON, not as bytes";
    EXPECT_GT(cycles, 0);
    EXPECT_GT(deep, 0);
    EXPECT_GT(loaded, 0);
}

}  // namespace
