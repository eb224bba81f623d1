#pragma once
// The UI module. At the start of every frame (after input) it hit-tests the pointers against
// the UI (topmost element first, only active elements with raycastTarget on) and sends
// OnPointerDown/Up/Click/Enter/Exit to every enabled component of the object hit, or of the
// nearest Button above it, so a button's caption and icon press the button. Every pointer is
// tracked on its own, so several fingers hold several buttons at once. A click is a release
// over the object that was pressed, unless the press turned into a drag (DragHandler). It also
// carries out the input timeline's button commands, tells 3D objects the mouse is over them
// (OnMouseEnter/Exit, through the hover probe), moves the keyboard and pad focus
// (FocusNavigator), and adds the UI, the focus frame and the overlay labels to every frame's
// RenderList. A button under the mouse, or showing the focus, is drawn in its hover tint.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Subsystem.h"
#include "platform/input/Pointer.h"
#include "platform/input/UiCommand.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderContributor.h"
#include "platform/render/TextureLibrary.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/Overlay.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/UiLayout.h"

namespace sc {

class Component;
class RenderSystem;
class SceneObject;

class UiSystem final : public Subsystem, public RenderContributor {
  public:
    static constexpr float kDragThreshold = 10.0f;  // canvas units a press moves before it drags
    static constexpr float kPressDepth = 4.0f;      // canvas units a held button and its caption sink

    // The object under a ray from the main camera through the mouse, or null. By default the
    // nearest 2D collider's (ColliderHoverProbe); an empty probe sends no OnMouseEnter/Exit.
    using HoverProbe = std::function<SceneObject*(const CameraRay&)>;

    UiSystem();
    ~UiSystem() override;

    void beginFrame(Runtime& runtime) override;
    void sceneUnloaded(Runtime& runtime) override;
    void collect(Runtime& runtime, RenderList& list, TextureLibrary& textures) override;
    void frameNotCollected() override { overlay_.clear(); }

    // Adds the UI to the frames of `render` (beginFrame does it on its own with the runtime's
    // RenderSystem).
    void attach(RenderSystem& render);

    // One step of a pointer, in canvas units; beginFrame feeds the Input facade's pointers
    // through here, and tests may call it directly after layout(runtime).
    void pointer(int id, const Vec2& position, PointerPhase phase, int button = 0);
    // Where the mouse is while no button is pressed.
    void mouseAt(const Vec2& position);
    // Press, release or click a button by its object path (timeline commands).
    void command(Runtime& runtime, const UiCommand& command);
    // Rebuilds the hit-test order from the live scene.
    void layout(Runtime& runtime) { layout_.build(runtime); }
    const UiLayout& currentLayout() const { return layout_; }

    void setHoverProbe(HoverProbe probe) { probe_ = std::move(probe); }
    // Hover over 3D objects for the mouse at `position` (canvas units); beginFrame calls it.
    void hover3d(const Vec2& position, bool overUi);

    // Whether the pointer with this id is over a UI element now.
    bool isPointerOverUi(int id) const;
    Overlay& overlay() { return overlay_; }
    FocusNavigator& focus() { return focus_; }
    const FocusNavigator& focus() const { return focus_; }

  private:
    struct Track {
        int id = 0;
        Ref<SceneObject> hover;
        Ref<SceneObject> press;
        Ref<SceneObject> drag;
        Vec2 pressPosition{0.0f};
        Vec2 lastPosition{0.0f};
        int button = 0;
        bool dragging = false;
        bool seen = false;  // reported this frame
    };
    Track& track(int id);
    SceneObject* hitAt(const Vec2& position) const;
    void setHover(Track& t, SceneObject* object, const PointerEvent& event);
    void release(Track& t, const PointerEvent& event, bool canClick);
    PointerEvent eventFor(const Track& t, const Vec2& position) const;
    // The object the mouse hovers, while the pointer is the device used last.
    const SceneObject* mouseHover() const;

    UiLayout layout_;
    Overlay overlay_;
    TextureSlot chipTexture_;  // the overlay chips' rounded back
    FocusNavigator focus_;
    RenderSystem* attachedTo_ = nullptr;
    std::vector<Track> tracks_;
    std::vector<std::pair<std::string, int>> commandHolds_;  // object path, pointer id
    int nextCommandPointer_ = PointerEvent::kCommandPointer;
    HoverProbe probe_;
    Ref<SceneObject> mouseOver3d_;
    Vec2 lastMouse_{0.0f};
    bool mouseSeen_ = false;
};

}  // namespace sc
