#pragma once
// A real window with a GL context for the screenshot tests; skips the test when none can be made
// (no display and no offscreen driver).
#include <gtest/gtest.h>

#include <memory>

#include "platform/render/Window.h"
#include "platform/render/gl/GLRenderer.h"

namespace sc::test {

class GLFixture : public ::testing::Test {
  protected:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 360;
    std::unique_ptr<Window> window;
    std::unique_ptr<GLRenderer> renderer;

    void SetUp() override {
        WindowSettings settings;
        settings.title = "render test";
        settings.width = kWidth;
        settings.height = kHeight;
        settings.vsync = false;
        window = Window::create(settings);
        if (!window) GTEST_SKIP() << "No GL context can be made here (no display, no offscreen driver)";
        renderer = GLRenderer::create();
        ASSERT_NE(renderer, nullptr) << "the shaders must build on any GL 3.3 core context";
    }
    void TearDown() override {
        renderer.reset();  // GL objects go while the context lives
        window.reset();
    }
};

}  // namespace sc::test
