/*
 * Checks pad buttons, the named actions mapped onto them, and stick values. An action takes its
 * down, held and up reads from the button it is mapped to, and project settings can add actions or
 * replace the default button of one. A bad entry is reported while the input module is being built
 * and leaves that action's default in place.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InputHarness.h"
#include "platform/core/Log.h"
#include "platform/core/ProjectSettings.h"
#include "platform/input/Input.h"

using namespace sc;
using namespace sc::test;
using Type = InputEvent::Type;

namespace {

TEST(GamepadTest, DefaultActionsFollowTheirButtons) {
    InputHarness h;
    h.push(padDown("a")).push(padDown("start"));
    h.frame();
    EXPECT_TRUE(Input::GetActionDown("fire"));
    EXPECT_TRUE(Input::GetAction("fire"));
    EXPECT_TRUE(Input::GetAction("pause"));
    EXPECT_FALSE(Input::GetAction("nextWeapon"));
    EXPECT_TRUE(Input::GetPadButton("a"));
    h.push(padUp("a")).push(padDown("rightshoulder"));
    h.frame();
    EXPECT_TRUE(Input::GetActionUp("fire"));
    EXPECT_FALSE(Input::GetAction("fire"));
    EXPECT_TRUE(Input::GetActionDown("nextWeapon"));
    EXPECT_FALSE(Input::GetAction("jump"));
}

TEST(GamepadTest, ProjectSettingsRemapActionsAndBadButtonsAreReported) {
    const ProjectSettings project = ProjectSettings::parse(
        R"({"settings": {"input": {"gamepad": {"fire": "x", "boost": "b", "pause": "jump"}}}})",
        "project.json");
    std::vector<std::string> errors;
    // The capture has to be in place before the module is built, since that is when mappings are
    // checked. It is cleared right after because the lambda refers to a local vector.
    log::setCapture([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) errors.emplace_back(line);
    });
    Runtime runtime;
    auto& input = runtime.addSubsystem<InputSystem>(project);
    log::setCapture(nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("\"jump\", which is no gamepad button"), std::string::npos) << errors[0];

    // All four buttons go down, a included, so that letting go of x alone later shows whether a
    // still fires.
    for (const char* button : {"a", "b", "start", "x"})
        input.push(padDown(button));
    runtime.frame(1.0f / 35);
    EXPECT_TRUE(Input::GetAction("fire"));
    EXPECT_TRUE(Input::GetAction("boost"));
    EXPECT_TRUE(Input::GetAction("pause")) << "a bad mapping keeps the default";
    input.push(padUp("x"));
    runtime.frame(1.0f / 35);
    EXPECT_FALSE(Input::GetAction("fire")) << "\"a\" no longer fires";
}

TEST(GamepadTest, StickValuesAreClampedAndKept) {
    InputHarness h;
    // 1.5 lies outside the stick's range and reads as 1. The -0.25 on lefty means up, which
    // becomes +0.25 on the Vertical axis.
    h.push(valued(Type::PadAxis, "rightx", 1.5f)).push(valued(Type::PadAxis, "lefty", -0.25f));
    h.frame();
    EXPECT_EQ(Input::GetPadAxis("rightx"), 1.0f);
    // No events arrive in these frames; a stick keeps its last value until a new one comes.
    h.frames(3);
    EXPECT_EQ(Input::GetPadAxis("lefty"), -0.25f);
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), 0.25f);
}

}  // namespace
