/*
 * Writes small scene and template files through ContentFixture, loads them with a Runtime, and
 * checks either the objects that come out or the text of the ContentError. Component types have to
 * be registered before a load can name them, so the shared SetUp does that and also writes the one
 * template several tests use. The tests then look at the world through Find and GetComponent, and
 * at the order of hooks through Recorder's log, which is shared between tests and cleared wherever
 * a comparison should start afresh. Two parts go beyond scene loading: number lists in the project
 * settings, and a type name registered twice.
 */
#include <gtest/gtest.h>

#include "ContentFixture.h"
#include "Recorder.h"
#include "platform/core/Dump.h"

using namespace sc;
using sc::test::ContentFixture;
using sc::test::Recorder;

namespace {

// Scene files give these values by the names registered in SetUp; "Third" is refused with a
// message listing the two known names.
enum class Kind { First = 0, Second = 1 };

// A plain struct rather than a component, so that Everything can hold a nested object with a field
// of its own.
struct Wheel {
    float radius = 0;
    static void Reflect(TypeBuilder<Wheel>& t) { t.field("radius", &Wheel::radius); }
};

// A component with one member for each kind of field the loader has to fill. To cover a new kind,
// add the member, its line in Reflect and a value in kFullScene together.
class Everything : public Component {
  public:
    bool flag = false;
    int count = 0;
    float speed = 0;
    std::string text;
    Kind kind = Kind::First;
    Vec3 offset{0};
    Color tint;
    LayerMask mask;
    Ref<SceneObject> target;
    Ref<Recorder> recorder;
    TemplateRef shot;
    Wheel wheel;
    std::vector<float> intervals;
    std::vector<Ref<SceneObject>> points;

    // The strings are the keys used in the JSON and also the names in error messages, as in
    // "Everything.count". A key that is not listed here stops the load as an unknown field.
    static void Reflect(TypeBuilder<Everything>& t) {
        t.field("flag", &Everything::flag)
            .field("count", &Everything::count)
            .field("speed", &Everything::speed)
            .field("text", &Everything::text)
            .field("kind", &Everything::kind)
            .field("offset", &Everything::offset)
            .field("tint", &Everything::tint)
            .field("mask", &Everything::mask)
            .field("target", &Everything::target)
            .field("recorder", &Everything::recorder)
            .field("shot", &Everything::shot)
            .field("wheel", &Everything::wheel)
            .field("intervals", &Everything::intervals)
            .field("points", &Everything::points);
    }
};

struct ContentTest : ::testing::Test {
    // Runs before each test, so in one run of the program the same classes are registered under
    // the same names again and again.
    void SetUp() override {
        registerComponent<Recorder>("Recorder");
        registerEnum<Kind>("Kind", {{"First", 0}, {"Second", 1}});
        registerStruct<Wheel>("Wheel");
        registerComponent<Everything>("Everything");
        // The log outlives a single test, so entries left by an earlier one would spoil the exact
        // comparisons.
        Recorder::log().clear();
        // Written for all tests because kFullScene names this template in "shot" and the Awake
        // test creates an instance of it.
        files.templ("shots/bolt",
                    R"({"name": "Bolt", "components": [{"type": "Recorder", "label": "bolt"}]})");
    }
    ContentFixture files;
};

// Holder refers to its own child and to Other, which comes later in the file, so references can
// only be resolved once all the objects exist. Two tests load this text; the checks in the first
// one depend on its exact values.
const char* kFullScene = R"({"objects": [
  {"name": "Holder", "tag": "Player", "layer": "Enemy", "position": [1, 2, 3], "components": [
     {"type": "Everything", "flag": true, "count": 7, "speed": 2.5, "text": "hi", "kind": "Second",
      "offset": [1, 2, 3], "tint": "#ff000080", "mask": ["Enemy", "Default"],
      "target": {"ref": "Holder/Child"}, "recorder": {"ref": "Other"}, "shot": "shots/bolt",
      "wheel": {"radius": 0.5}, "intervals": [0.1, 0.2], "points": [{"ref": "Other"}, {"ref": "Holder"}]}],
   "children": [{"name": "Child", "active": false}]},
  {"name": "Other", "components": [{"type": "Recorder", "label": "other"}]}
]})";

TEST_F(ContentTest, EveryFieldKindLoadsFromAScene) {
    files.scene("Full", kFullScene);
    Runtime runtime({files.dir()});
    runtime.loadSceneNow("Full");
    SceneObject* holder = runtime.Find("Holder");
    ASSERT_NE(holder, nullptr);
    auto* e = holder->GetComponent<Everything>();
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->flag);
    EXPECT_EQ(e->count, 7);
    EXPECT_FLOAT_EQ(e->speed, 2.5f);
    EXPECT_EQ(e->text, "hi");
    EXPECT_EQ(e->kind, Kind::Second);
    EXPECT_EQ(e->offset, Vec3(1, 2, 3));
    // The last two hex digits of "#ff000080" are the alpha: 0x80 is 128, and 128 / 255 is about
    // 0.502.
    EXPECT_NEAR(e->tint.a, 128.0f / 255, 1e-6);
    // The mask has one bit per layer: Enemy is layer 8 and Default is layer 0, so the value is 256
    // + 1 = 257, whatever the order of the names in the file.
    EXPECT_EQ(e->mask.value, (1u << 8) | 1u);
    EXPECT_EQ(e->target.get(), runtime.Find("Holder/Child"));
    // The file names only the object "Other"; the field's type decides that the reference ends at
    // that object's Recorder.
    EXPECT_EQ(e->recorder.get(), runtime.Find("Other")->GetComponent<Recorder>());
    EXPECT_EQ(e->shot.name(), "shots/bolt");
    EXPECT_FLOAT_EQ(e->wheel.radius, 0.5f);
    EXPECT_EQ(e->intervals, (std::vector<float>{0.1f, 0.2f}));
    ASSERT_EQ(e->points.size(), 2u);
    // The second entry points back at the object that carries the list, so a reference to an
    // object still being filled must work too.
    EXPECT_EQ(e->points[1].get(), holder);
    EXPECT_EQ(holder->tag(), "Player");
    EXPECT_EQ(holder->layer(), 8);
    // Find also returns objects that are switched off; otherwise this line would go through a null
    // pointer.
    EXPECT_FALSE(runtime.Find("Holder/Child")->activeSelf());
}

// Each case pairs a broken scene with a piece of the message it must cause. The piece is searched
// for anywhere in the text, so a case can leave out the parts it does not care about, such as the
// file name.
TEST_F(ContentTest, BadFilesStopTheLoadWithOneMessageNamingFileObjectAndField) {
    const struct {
        const char* scene;
        const char* expected;
    } cases[] = {
        {R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
         "scenes/Bad.json: A: unknown component type \"Nope\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "Everything", "cont": 1}]}]})",
         "A: Everything.cont: unknown field"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Everything", "count": 1.5}]}]})",
         "Everything.count: expected a whole number"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Everything", "kind": "Third"}]}]})",
         "\"Third\" is not a Kind (one of First, Second)"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Everything", "target": {"ref": "Missing"}}]}]})",
         "Everything.target: no object at \"Missing\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "Everything", "recorder": {"ref": "A"}}]}]})",
         "has no component of the field's type"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Everything", "shot": "shots/none"}]}]})",
         "templates/shots/none.json: no such template"},
        {R"({"objects": [{"name": "A", "tag": "Boss"}]})", "A: unknown tag \"Boss\""},
        {R"({"objects": [{"name": "A", "layer": "Sky"}]})", "A: unknown layer \"Sky\""},
        {R"({"objects": [{"name": "A", "position": [1, 2]}]})", "A: \"position\" must be [x, y, z]"},
        {R"({"objects": [{"name": "A", "children": [{"name": "B", "colour": 1}]}]})",
         "A/B: unknown key \"colour\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "Everything", "speed": 1e999}]}]})",
         "not valid JSON"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Everything", "shot": "../../etc/passwd"}]}]})",
         "is not a valid template name"},
        {R"({"objects": [)", "not valid JSON"},
    };
    // Each round overwrites the same scene file and builds a new Runtime, so the root count below
    // speaks for this case alone.
    for (const auto& c : cases) {
        files.scene("Bad", c.scene);
        Runtime runtime({files.dir()});
        try {
            runtime.loadSceneNow("Bad");
            // ADD_FAILURE notes the failure and carries on, whereas FAIL would leave the test and
            // skip the remaining cases.
            ADD_FAILURE() << "loaded: " << c.scene;
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
        // The runtime is still usable after the exception, which lets the test ask it what
        // remains.
        EXPECT_EQ(runtime.rootCount(), 0u) << "nothing of a broken scene is left behind";
        EXPECT_TRUE(Recorder::log().empty()) << "no hook of a broken scene ran";
    }
}

// The mistake sits in the template, so the message must name the template's file and its object X,
// not scene S and object A, through which it was reached.
TEST_F(ContentTest, BrokenTemplateIsReportedWhenASceneNamesIt) {
    files.templ("broken", R"({"name": "X", "components": [{"type": "Everything", "speed": "fast"}]})");
    files.scene("S",
                R"({"objects": [{"name": "A", "components": [{"type": "Everything", "shot": "broken"}]}]})");
    Runtime runtime({files.dir()});
    try {
        runtime.loadSceneNow("S");
        FAIL();
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("templates/broken.json: X: Everything.speed: expected a number"),
                  std::string::npos)
            << e.what();
    }
}

TEST_F(ContentTest, AwakeRunsAfterTheWholeBuildParentsFirstAndInstantiateReturnsCreated) {
    // Logs whether the reference was already set at the moment Awake ran, which cannot be told
    // from the finished scene.
    struct Checker : Recorder {
        Ref<SceneObject> other;
        // This Reflect hides the one inherited from Recorder, so "label" has to be listed again
        // for the file to be able to set it.
        static void Reflect(TypeBuilder<Checker>& t) {
            t.field("label", &Checker::label).field("other", &Checker::other);
        }
        // Replaces Recorder's Awake without calling it, so the log gets a single Awake entry for
        // this component.
        void Awake() override { write(other ? "Awake(other set)" : "Awake(other empty)"); }
    };
    registerComponent<Checker>("Checker");
    // P stands before Q in the file and refers to it. If objects woke as they were built, P would
    // find the reference empty.
    files.scene("S", R"({"objects": [
        {"name": "P", "components": [{"type": "Checker", "label": "p", "other": {"ref": "Q"}}],
         "children": [{"name": "C", "components": [{"type": "Recorder", "label": "c"}]}]},
        {"name": "Q", "components": [{"type": "Recorder", "label": "q"}]}]})");
    Runtime runtime({files.dir()});
    runtime.loadSceneNow("S");
    // The order is P, its child C, then Q, with OnEnable straight after Awake for each component.
    // The "p." prefix shows that the label was loaded before Awake as well.
    EXPECT_EQ(Recorder::log(), (std::vector<std::string>{"p.Awake(other set)", "p.OnEnable", "c.Awake",
                                                         "c.OnEnable", "q.Awake", "q.OnEnable"}));
    Recorder::log().clear();
    // No frame runs before the next check, so Awake and OnEnable must happen inside Instantiate
    // itself.
    SceneObject* bolt = runtime.Instantiate(TemplateRef{runtime.content().loadTemplate("shots/bolt")},
                                            Vec3(5, 0, 0), Quat(1, 0, 0, 0));
    EXPECT_EQ(Recorder::log(), (std::vector<std::string>{"bolt.Awake", "bolt.OnEnable"}));
    EXPECT_EQ(bolt->transform().position(), Vec3(5, 0, 0));
}

TEST_F(ContentTest, SceneLoadKeepsDontDestroyOnLoadObjectsAndNotifies) {
    files.scene("Boot",
                R"({"objects": [{"name": "Keeper", "components": [{"type": "Recorder", "label": "keep"}]},
                                       {"name": "Temp", "components": [{"type": "Recorder", "label": "temp"}]}]})");
    files.scene("Second",
                R"({"objects": [{"name": "New", "components": [{"type": "Recorder", "label": "new"}]}]})");
    Runtime runtime({files.dir()});
    std::vector<std::string> loaded;
    // Adds " with New" only if that object can be found during the callback. "Second with New"
    // therefore proves that listeners are told after the new objects are in place.
    runtime.sceneLoaded.add(
        [&](const std::string& name) { loaded.push_back(name + (runtime.Find("New") ? " with New" : "")); });
    // Chosen by index here and by name further down; the first entry in `loaded` shows that index
    // 0 is Boot. The load happens at the end of the first frame, so the second is the first full
    // frame its objects get.
    runtime.LoadScene(0);
    runtime.frame(0.02f);
    runtime.frame(0.02f);
    // Has to come before the next load, since objects not marked this way are removed by it, as
    // Temp is.
    runtime.DontDestroyOnLoad(runtime.Find("Keeper"));
    Recorder::log().clear();

    runtime.LoadScene("Second");
    EXPECT_NE(runtime.Find("Temp"), nullptr) << "the load waits for the end of the frame";
    runtime.frame(0.02f);
    EXPECT_EQ(runtime.activeSceneName(), "Second");
    EXPECT_NE(runtime.Find("Keeper"), nullptr);
    EXPECT_EQ(runtime.Find("Temp"), nullptr);
    EXPECT_EQ(loaded, (std::vector<std::string>{"Boot", "Second with New"}));
    // Temp still lives through the frame that ends with the load and may log frame hooks in it, so
    // only its last two entries are compared.
    const auto temp = sc::test::entriesOf("temp.");
    ASSERT_GE(temp.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(temp.end() - 2, temp.end()),
              (std::vector<std::string>{"temp.OnDisable", "temp.OnDestroy"}));
    // The prefix covers both OnDisable and OnDestroy: a kept object is not even switched off
    // during the change of scene.
    EXPECT_TRUE(sc::test::entriesOf("keep.OnD").empty());
}

// A component entry whose type the template already has changes that component instead of adding
// another: count goes from 1 to 9, speed stays 3 and the component count stays 1.
TEST_F(ContentTest, TemplateInstanceInASceneTakesOverrides) {
    files.templ(
        "crate",
        R"({"name": "Crate", "tag": "Path", "components": [{"type": "Everything", "count": 1, "speed": 3}],
                           "children": [{"name": "Lid"}]})");
    // The reference uses the instance's name, Crate7, not the template's Crate, so paths are
    // resolved after the renaming.
    files.scene("S", R"({"objects": [{"name": "Crate7", "template": "crate", "position": [7, 0, 0],
        "components": [{"type": "Everything", "count": 9, "target": {"ref": "Crate7/Lid"}}]}]})");
    Runtime runtime({files.dir()});
    runtime.loadSceneNow("S");
    SceneObject* crate = runtime.Find("Crate7");
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->componentCount(), 1u);
    auto* e = crate->GetComponent<Everything>();
    EXPECT_EQ(e->count, 9);
    EXPECT_FLOAT_EQ(e->speed, 3);
    EXPECT_EQ(e->target.get(), runtime.Find("Crate7/Lid"));
    EXPECT_EQ(crate->tag(), "Path");
    EXPECT_EQ(crate->transform().position(), Vec3(7, 0, 0));
}

// Builds the same world twice, one runtime after the other, and moves both by the same five steps.
// Anything in the dump that varied between runs, such as an address, would make the texts differ.
TEST_F(ContentTest, DumpIsTheSameForTheSameWorld) {
    files.scene("Full", kFullScene);
    std::string first, second;
    for (std::string* out : {&first, &second}) {
        Runtime runtime({files.dir()});
        runtime.loadSceneNow("Full");
        for (int i = 0; i < 5; ++i)
            runtime.frame(1.0f / 35);
        *out = dumpWorld(runtime);
    }
    EXPECT_EQ(first, second);
    // Two empty dumps would be equal as well, so these lines make sure that the objects and fields
    // are really in the text.
    EXPECT_NE(first.find("\"path\": \"Holder/Child\""), std::string::npos);
    EXPECT_NE(first.find("\"kind\": \"Second\""), std::string::npos);
}

// "enabled": false holds back OnEnable, Start and the frame hooks, but not Awake, so a component
// that is off has still woken.
TEST_F(ContentTest, ComponentCanStartSwitchedOffFromTheFile) {
    files.scene("S", R"({"objects": [{"name": "A", "components": [
        {"type": "Recorder", "label": "off", "enabled": false}, {"type": "Recorder", "label": "on"}]}]})");
    Runtime runtime({files.dir()});
    runtime.loadSceneNow("S");
    runtime.frame(0.02f);
    SceneObject* a = runtime.Find("A");
    // Both components have the same type, so they are told apart by index, which follows their
    // order in the file.
    EXPECT_FALSE(a->componentAt(0).enabled());
    EXPECT_TRUE(a->componentAt(1).enabled());
    EXPECT_EQ(sc::test::entriesOf("off."), (std::vector<std::string>{"off.Awake"}));

    // The number 1 is not taken for true: the key accepts only a JSON boolean.
    files.scene("Bad", R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "enabled": 1}]}]})");
    try {
        runtime.loadSceneNow("Bad");
        FAIL() << "expected a ContentError";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("A: Recorder.enabled: expected true or false"),
                  std::string::npos)
            << e.what();
    }
}

TEST_F(ContentTest, SettingsGiveListsOfNumbers) {
    // Uses a fixture of its own, because the settings text is handed over when the fixture is
    // made.
    ContentFixture withSettings(R"({"settings": {"physics2d": {"gravity": [0, -20.5], "mixed": [1, "a"]}}})");
    Runtime runtime({withSettings.dir()});
    // Exact comparison works because 0 and -20.5 can be held in a float without rounding.
    EXPECT_EQ(runtime.project().getFloatList("physics2d.gravity"), (std::vector<float>{0, -20.5f}));
    // One wrong entry empties the whole list instead of giving [1], so a caller cannot tell a bad
    // list from a missing one by the result.
    EXPECT_TRUE(runtime.project().getFloatList("physics2d.mixed").empty());
    EXPECT_TRUE(runtime.project().getFloatList("physics2d.missing").empty());
}

}  // namespace

namespace {

// This class and the next differ in their only field, so looking up "a" or "b" tells whose record
// one has.
struct FirstUnderName : sc::Component {
    int a = 0;
    static void Reflect(sc::TypeBuilder<FirstUnderName>& t) { t.field("a", &FirstUnderName::a); }
};
struct SecondUnderName : sc::Component {
    int b = 0;
    static void Reflect(sc::TypeBuilder<SecondUnderName>& t) { t.field("b", &SecondUnderName::b); }
};

// After the second registration the name leads to the new class, while the reference and the live
// component taken earlier must still lead to the old record, at the same address and with its
// field.
TEST(RegistryTest, ASecondClassUnderATakenNameLeavesTheFirstRecordWhole) {
    const sc::TypeInfo& first = sc::registerComponent<FirstUnderName>("TakenName");
    sc::Runtime runtime;
    auto* live = runtime.createObject("A")->AddComponent<FirstUnderName>();
    sc::registerComponent<SecondUnderName>("TakenName");
    EXPECT_EQ(sc::Registry::find("TakenName")->findField("b")->name, "b");
    // The live component still reads its own class's record.
    EXPECT_EQ(&live->type(), &first);
    EXPECT_NE(first.findField("a"), nullptr);
}

}  // namespace
