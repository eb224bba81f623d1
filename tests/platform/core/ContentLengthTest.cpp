// Names and texts in content have a most length: a 10 MB object name made a level use 1.2 GB
// (every path below the object repeats it). Past the limit each is one short content error.
#include <gtest/gtest.h>

#include <string>

#include "ContentFixture.h"
#include "Recorder.h"

using namespace sc;
using sc::test::ContentFixture;
using sc::test::Recorder;

namespace {

TEST(ContentLengthTest, LongNamesKeysAndTextsAreOneShortErrorAndUpToTheLimitTheyLoad) {
    registerComponent<Recorder>("Recorder");
    const std::string name200(200, 'n'), name201(201, 'n');
    const std::string text4096(4096, 't');
    struct Case {
        // One entry of the scene's "objects" array, as JSON text.
        std::string objects;
        std::string error;  // "" loads
    };
    const Case cases[] = {
        {R"({"name": ")" + name200 + R"(", "children": [{"name": "Child"}]})", ""},
        {R"({"name": "Root", "components": [{"type": "Recorder", "label": ")" + text4096 + R"("}]})", ""},
        {R"({"name": ")" + std::string(10 << 20, 'x') + R"(", "children": [{"name": "Child"}]})",
         "scenes/Long.json: a text of 10485760 bytes (\"xxxxxxxxxxxxxxxxxxxxxxxx...\"), longer than the 4096 "
         "a "
         "content text may be"},
        {R"({"name": "Root", "children": [{"name": ")" + name201 + R"("}]})",
         "scenes/Long.json: Root: \"name\" is 201 bytes long, longer than the 200 an object name may be"},
        {R"({"name": "Root", "components": [{"type": "Recorder", "label": ")" + text4096 + R"(!"}]})",
         "scenes/Long.json: a text of 4097 bytes (\"tttttttttttttttttttttttt...\"), longer than the 4096 a "
         "content text may be"},
        {R"({"name": "Root", ")" + name201 + R"(": 1})",
         "scenes/Long.json: a key of 201 bytes (\"nnnnnnnnnnnnnnnnnnnnnnnn...\"), longer than the 200 a "
         "content key "
         "may be"},
        {R"({"name": ")" + std::string("\\u0001\\u001b[2J") + std::string(5000, 'a') + R"("})",
         "scenes/Long.json: a text of 5005 bytes (\"\\x01\\x1b[2Jaaaaaaaaaaaaaaaaaaa...\"), longer than the "
         "4096 a "
         "content text may be"},
    };
    for (const Case& c : cases) {
        ContentFixture files;
        files.scene("Long", R"({"objects": [)" + c.objects + "]}");
        Runtime runtime({files.dir()});
        std::string error;
        try {
            runtime.loadSceneNow("Long");
        } catch (const ContentError& e) {
            error = e.what();
        }
        // A scene that loads leaves error empty, which is what the first two cases expect. The cut
        // to 80 characters keeps the 10 MB name out of a failure's output.
        EXPECT_EQ(error, c.error) << c.objects.substr(0, 80);
    }
}

TEST(ContentLengthTest, AWrongValueIsQuotedShortInTheMessage) {
    registerComponent<Recorder>("Recorder");
    std::string list = "[";
    // About 689 KB of numbers with no long text or key in it, so the value gets as far as the type
    // check on "label".
    for (int i = 0; i < 100000; ++i)
        list += (i ? ", " : "") + std::to_string(i);
    list += "]";
    ContentFixture files;
    files.scene("Long", R"({"objects": [{"name": "Root", "components": [{"type": "Recorder", "label": )" +
                            list + "}]}]}");
    Runtime runtime({files.dir()});
    std::string error;
    try {
        runtime.loadSceneNow("Long");
    } catch (const ContentError& e) {
        error = e.what();
    }
    // rfind from position 0 can match only at the start, so this checks a prefix without searching
    // the rest.
    EXPECT_EQ(error.rfind("scenes/Long.json: Root: Recorder.label: expected text, got [0,1,2,3,", 0), 0u)
        << error;
    EXPECT_LT(error.size(), 200u);
    EXPECT_NE(error.find("bytes)"), std::string::npos) << error;
}

}  // namespace
