#pragma once
// A runtime with the UI module on a null renderer, a canvas at the origin, and helpers to put
// images and buttons on it and to move pointers (canvas units) through the UI module.
#include <string>
#include <vector>

#include "platform/core/Runtime.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTypes.h"

namespace sc::test {

// Records the pointer events and the ops buttons call on it.
class Listener : public Component {
  public:
    std::vector<std::string> events;
    std::vector<bool> moves;
    int pauses = 0;

    static void Reflect(TypeBuilder<Listener>& t) {
        t.field("pauses", &Listener::pauses)
            .op("moveFrontClick", &Listener::moveFrontClick)
            .op("pauseClick", &Listener::pauseClick);
    }
    void moveFrontClick(bool value) { moves.push_back(value); }
    void pauseClick() { ++pauses; }

    void OnPointerDown(const PointerEvent& e) override {
        events.push_back("down" + std::to_string(e.pointerId));
    }
    void OnPointerUp(const PointerEvent& e) override { events.push_back("up" + std::to_string(e.pointerId)); }
    void OnPointerClick(const PointerEvent& e) override {
        events.push_back("click" + std::to_string(e.pointerId));
    }
    void OnPointerEnter(const PointerEvent&) override { events.push_back("enter"); }
    void OnPointerExit(const PointerEvent&) override { events.push_back("exit"); }
    void OnMouseEnter() override { events.push_back("mouseEnter"); }
    void OnMouseExit() override { events.push_back("mouseExit"); }
};

class UiFixture {
  public:
    UiFixture() {
        registerRenderTypes();
        registerUiTypes();
        registerComponent<Listener>("Listener");
        canvas = runtime.createObject("Canvas")->AddComponent<Canvas>();
        ui.attach(render);  // a frame would do it; tests collect without one
    }

    Image* image(const std::string& name, const Vec2& center, const Vec2& size,
                 SceneObject* parent = nullptr) {
        SceneObject* o = runtime.createObject(name, parent ? parent : &canvas->gameObject());
        o->transform().setPosition(Vec3(center, 0));
        auto* img = o->AddComponent<Image>();
        img->size = size;
        return img;
    }
    // An image with a Button and a Listener that the button's lists call.
    Button* button(const std::string& name, const Vec2& center, SceneObject* parent = nullptr) {
        Image* img = image(name, center, Vec2(200, 100), parent);
        auto* listener = img->gameObject().AddComponent<Listener>();
        auto* b = img->gameObject().AddComponent<Button>();
        ButtonCall press{&listener->gameObject(), "Listener", "moveFrontClick"};
        press.boolArg = true;
        ButtonCall release = press;
        release.boolArg = false;
        b->onPress = {press};
        b->onRelease = {release};
        b->onClick = {ButtonCall{&listener->gameObject(), "Listener", "pauseClick"}};
        return b;
    }
    static Listener& listener(Component* c) { return *c->GetComponent<Listener>(); }

    void press(int id, const Vec2& at) { step(id, at, PointerPhase::Down); }
    void drag(int id, const Vec2& at) { step(id, at, PointerPhase::Held); }
    void lift(int id, const Vec2& at) { step(id, at, PointerPhase::Up); }
    void step(int id, const Vec2& at, PointerPhase phase) {
        ui.layout(runtime);
        ui.pointer(id, at, phase);
    }

    Runtime runtime;
    RenderSystem& render = runtime.addSubsystem<RenderSystem>();
    UiSystem& ui = runtime.addSubsystem<UiSystem>();
    Canvas* canvas = nullptr;
};

}  // namespace sc::test
