/*
 * Turns pointer states, timeline commands and focus into component callbacks, and draws the
 * laid-out UI. Each frame beginFrame rebuilds the layout when hit tests may need it, steps a Track
 * per pointer through pointer, lets go of the vanished ones, then handles the idle mouse, the
 * commands, the focus and the 3D hover, in that order. collect later rebuilds the layout and walks
 * it once to fill the RenderList. Tracks hold the hover, press and drag targets between frames,
 * and most events depend on comparing those with a fresh hit.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/display/Display.h"
#include "platform/input/CanvasMapping.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ColliderHoverProbe.h"
#include "platform/ui/DragHandler.h"
#include "platform/ui/FocusHighlight.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiObjects.h"

namespace sc {

namespace {

template <class F>
void forEachDragHandler(SceneObject* object, F&& f) {
    forEachUiComponent(object, [&](Component& c) {
        if (auto* handler = dynamic_cast<DragHandler*>(&c)) f(*handler);
    });
}

// Events of a button's caption or icon go to the button.
SceneObject* eventTarget(SceneObject* hit) {
    for (SceneObject* o = hit; o; o = o->parent()) {
        if (o->GetComponent<Button>()) return o;
        // The canvas's own object is still checked for a Button first; nothing above it is, so a
        // button outside the canvas never takes these events.
        if (o->GetComponent<Canvas>()) break;
    }
    return hit;
}

// Searched apart from the press target, so a press can go to a button while the drag goes to an
// object further up. Without an enabled handler up to the nearest canvas the result is null, and
// the press can't turn into a drag.
SceneObject* dragTarget(SceneObject* hit) {
    for (SceneObject* o = hit; o; o = o->parent()) {
        bool handles = false;
        forEachDragHandler(o, [&](DragHandler&) { handles = true; });
        if (handles) return o;
        if (o->GetComponent<Canvas>()) break;
    }
    return nullptr;
}

bool overlaps(const UiRect& a, const UiRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// `first` is the list's size before a graphic drew, so only the items that graphic added get the
// clip.
void clipItems(RenderList& list, std::size_t first, const UiRect& clip) {
    for (std::size_t i = first; i < list.ui.size(); ++i)
        std::visit([&](auto& item) { item.clip = clip; }, list.ui[i]);
}

CanvasMapping screenMapping() {
    return CanvasMapping(Display::screenWidth(), Display::screenHeight());
}

}  // namespace

UiSystem::UiSystem() : probe_(ColliderHoverProbe{}) {}
UiSystem::~UiSystem() = default;

// Remembering the RenderSystem stops beginFrame from adding this contributor a second time.
void UiSystem::attach(RenderSystem& render) {
    render.addContributor(*this);
    attachedTo_ = &render;
}

void UiSystem::beginFrame(Runtime& runtime) {
    if (!attachedTo_) {
        if (RenderSystem* render = runtime.subsystem<RenderSystem>()) attach(*render);
    }
    InputSystem* input = runtime.subsystem<InputSystem>();
    // The layout is for hit tests: without a pointer on the screen or one being followed,
    // nothing below asks for it and the one built for drawing stays.
    const Vec2 mouse = Input::mouseCanvasPosition();
    if (!input || !Input::pointers().empty() || !tracks_.empty() || mouseSeen_ || mouse != lastMouse_)
        layout_.build(runtime);
    if (!input) return;
    // pointer sets the flag again for each pointer reported below; whatever is still unset
    // afterwards has vanished.
    for (Track& t : tracks_)
        t.seen = false;
    bool mouseDown = false;
    for (const Pointer& p : Input::pointers()) {
        pointer(p.id, p.canvasPosition, p.phase);
        mouseDown = mouseDown || p.id == Pointer::MouseId;
    }
    // A pointer that vanished without a release (focus lost) lets go without clicking.
    for (std::size_t i = 0; i < tracks_.size();) {
        Track& t = tracks_[i];
        if (!t.seen && t.press) release(t, eventFor(t, t.lastPosition), false);
        // The mouse's track stays, as the mouse has a position even with no button down. After an
        // erase the next track moves into slot i, so the index must not advance.
        if (!t.seen && t.id != Pointer::MouseId) {
            setHover(t, nullptr, eventFor(t, t.lastPosition));
            tracks_.erase(tracks_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ++i;
    }
    // Stays set from the first movement on. Until then a resting mouse that was never pressed
    // causes no hover.
    if (mouse != lastMouse_) mouseSeen_ = true;
    // With the mouse among the pointers, pointer has already moved its hover this frame.
    if (mouseSeen_ && !mouseDown) mouseAt(mouse);
    lastMouse_ = mouse;

    for (const UiCommand& c : input->takeUiCommands())
        command(runtime, c);
    // The focus needs the UI as the presses above left it; with no scope on it only follows keys.
    FocusScope* front = FocusNavigator::frontScope(runtime);
    if (front) layout_.build(runtime);
    focus_.update(front, layout_, runtime.clock().unscaledDeltaTime);
    if (mouseSeen_) hover3d(mouse, isPointerOverUi(Pointer::MouseId));
}

// The targets belong to the scene that is going away, so they are dropped without exit, up or
// end-drag events. An unfinished command hold is forgotten too, and a later release for it is
// logged as not pressed.
void UiSystem::sceneUnloaded(Runtime&) {
    tracks_.clear();
    commandHolds_.clear();
    mouseOver3d_.reset();
}

// Finds the pointer's track or adds one. The reference points into tracks_, so it holds only until
// a track is added or erased.
UiSystem::Track& UiSystem::track(int id) {
    for (Track& t : tracks_) {
        if (t.id == id) return t;
    }
    Track& t = tracks_.emplace_back();
    t.id = id;
    return t;
}

SceneObject* UiSystem::hitAt(const Vec2& position) const {
    const UiEntry* entry = layout_.hit(position);
    return entry ? eventTarget(&entry->graphic->gameObject()) : nullptr;
}

// The delta is taken from lastPosition, so the event must be made before that field moves on.
// Moving from (10, 10) to (13, 14) gives (3, 4).
PointerEvent UiSystem::eventFor(const Track& t, const Vec2& position) const {
    PointerEvent e;
    e.pointerId = t.id;
    e.position = position;
    e.pressPosition = t.pressPosition;
    e.delta = position - t.lastPosition;
    e.button = t.button;
    e.dragging = t.dragging;
    return e;
}

// Sends nothing while the target stays the same. The new target is stored before the callbacks
// run, and the old object hears its exit before the new one hears its enter; either may be null,
// which forEachUiComponent skips.
void UiSystem::setHover(Track& t, SceneObject* object, const PointerEvent& event) {
    SceneObject* old = t.hover.get();
    if (old == object) return;
    t.hover = object;
    forEachUiComponent(old, [&](Component& c) { c.OnPointerExit(event); });
    forEachUiComponent(object, [&](Component& c) { c.OnPointerEnter(event); });
}

void UiSystem::pointer(int id, const Vec2& position, PointerPhase phase, int button) {
    Track& t = track(id);
    t.seen = true;
    switch (phase) {
        case PointerPhase::Down: {
            SceneObject* hit = hitAt(position);
            // The track is filled in before the event is made, so the event carries this press's
            // button and start and a zero delta.
            t.button = button;
            t.pressPosition = position;
            t.lastPosition = position;
            t.dragging = false;
            const PointerEvent e = eventFor(t, position);
            setHover(t, hit, e);
            t.press = hit;
            // Hit again for the graphic itself: hitAt may already have climbed to a button, and
            // the search for a drag handler has to begin at the lowest object.
            const UiEntry* entry = layout_.hit(position);
            t.drag = entry ? dragTarget(&entry->graphic->gameObject()) : nullptr;
            forEachUiComponent(hit, [&](Component& c) { c.OnPointerDown(e); });
            break;
        }
        case PointerPhase::Held: {
            if (position == t.lastPosition) break;
            // Measured from the press, not the last step, so slow movement adds up: from (0, 0) to
            // (6, 8) is exactly 10 and starts the drag. That same step sends OnBeginDrag and then
            // OnDrag.
            if (!t.dragging && t.drag && glm::distance(position, t.pressPosition) >= kDragThreshold) {
                t.dragging = true;
                const PointerEvent e = eventFor(t, position);
                forEachDragHandler(t.drag.get(), [&](DragHandler& h) { h.OnBeginDrag(e); });
            }
            const PointerEvent e = eventFor(t, position);
            if (t.dragging) forEachDragHandler(t.drag.get(), [&](DragHandler& h) { h.OnDrag(e); });
            setHover(t, hitAt(position), e);
            t.lastPosition = position;
            break;
        }
        case PointerPhase::Up: {
            // Made before release clears the track, so the up event still says whether the press
            // had been dragging.
            const PointerEvent e = eventFor(t, position);
            // When nothing was pressed and nothing is hit, both sides are null and this is true;
            // release checks for a pressed object before it clicks.
            release(t, e, hitAt(position) == t.press.get());
            t.lastPosition = position;
            if (id == Pointer::MouseId)
                setHover(t, hitAt(position), e);
            else
                setHover(t, nullptr, e);
            break;
        }
    }
    // Touches are forgotten once lifted; the mouse keeps hovering.
    if (phase == PointerPhase::Up && id != Pointer::MouseId) {
        std::erase_if(tracks_, [id](const Track& k) { return k.id == id; });
    }
}

// Copies the targets and clears the track before any callback, so a handler that looks at the
// system finds the pointer already let go. The order is up, then either end-drag or click, never
// both. A handler that deactivates the object in OnPointerUp prevents the click, since
// forEachUiComponent checks reachability again.
void UiSystem::release(Track& t, const PointerEvent& event, bool canClick) {
    SceneObject* pressed = t.press.get();
    const bool dragged = t.dragging;
    SceneObject* dragObject = t.drag.get();
    t.press.reset();
    t.drag.reset();
    t.dragging = false;
    forEachUiComponent(pressed, [&](Component& c) { c.OnPointerUp(event); });
    if (dragged)
        forEachDragHandler(dragObject, [&](DragHandler& h) { h.OnEndDrag(event); });
    else if (canClick && pressed)
        forEachUiComponent(pressed, [&](Component& c) { c.OnPointerClick(event); });
}

void UiSystem::mouseAt(const Vec2& position) {
    Track& t = track(Pointer::MouseId);
    t.seen = true;
    const PointerEvent e = eventFor(t, position);
    setHover(t, hitAt(position), e);
    t.lastPosition = position;
}

// With another device used last this gives null, so the hover tint goes away while the track keeps
// its hover and sends no exit.
const SceneObject* UiSystem::mouseHover() const {
    if (Input::lastDevice() != InputDevice::Pointer) return nullptr;
    for (const Track& t : tracks_) {
        if (t.id == Pointer::MouseId) return t.hover.get();
    }
    return nullptr;
}

// Tests the last position against the current layout, so a plain graphic with raycastTarget on
// counts as well as a button. An id without a track gives false.
bool UiSystem::isPointerOverUi(int id) const {
    for (const Track& t : tracks_) {
        if (t.id == id) return layout_.hit(t.lastPosition) != nullptr;
    }
    return false;
}

void UiSystem::command(Runtime& runtime, const UiCommand& command) {
    SceneObject* object = runtime.Find(command.path);
    if (!object) {
        log::error("ui command: no object \"" + command.path + "\"");
        return;
    }
    if (!reachableUiObject(object)) {
        log::error("ui command: \"" + command.path + "\" is not active");
        return;
    }
    PointerEvent e;
    const Graphic* graphic = object->GetComponent<Graphic>();
    e.position = graphic ? graphic->placement().center : Vec2(object->transform().position());
    e.pressPosition = e.position;

    auto held = std::find_if(commandHolds_.begin(), commandHolds_.end(),
                             [&](const auto& h) { return h.first == command.path; });
    switch (command.kind) {
        case UiCommand::Kind::Press:
            if (held != commandHolds_.end()) return;  // already held
            // Ids count down by one, so each commanded press or click gets its own.
            e.pointerId = nextCommandPointer_--;
            commandHolds_.emplace_back(command.path, e.pointerId);
            forEachUiComponent(object, [&](Component& c) { c.OnPointerDown(e); });
            return;
        case UiCommand::Kind::Release:
            if (held == commandHolds_.end()) {
                log::error("ui command: release of \"" + command.path + "\", which is not pressed");
                return;
            }
            // The release carries the id its press was given, so a component can match the two.
            e.pointerId = held->second;
            // Erased before the callbacks, so a handler that presses the same path again finds it
            // free.
            commandHolds_.erase(held);
            forEachUiComponent(object, [&](Component& c) { c.OnPointerUp(e); });
            forEachUiComponent(object, [&](Component& c) { c.OnPointerClick(e); });
            return;
        case UiCommand::Kind::Click:
            e.pointerId = nextCommandPointer_--;
            forEachUiComponent(object, [&](Component& c) { c.OnPointerDown(e); });
            forEachUiComponent(object, [&](Component& c) { c.OnPointerUp(e); });
            forEachUiComponent(object, [&](Component& c) { c.OnPointerClick(e); });
            return;
    }
}

// Being over the UI counts as picking nothing, so a 3D object that the UI comes to cover under the
// mouse gets its OnMouseExit.
void UiSystem::hover3d(const Vec2& position, bool overUi) {
    SceneObject* picked = nullptr;
    if (probe_ && !overUi) {
        if (const Camera* camera = Camera::main()) {
            const CanvasMapping mapping = screenMapping();
            const Vec2 screen(static_cast<float>(mapping.windowWidth()),
                              static_cast<float>(mapping.windowHeight()));
            // Multiplying by the mapping's scale turns canvas units into the window pixels the
            // camera is given.
            picked = probe_(camera->ScreenPointToRay(position * mapping.scale(), screen));
        }
    }
    SceneObject* old = mouseOver3d_.get();
    if (picked == old) return;
    mouseOver3d_ = picked;
    forEachUiComponent(old, [](Component& c) { c.OnMouseExit(); });
    forEachUiComponent(picked, [](Component& c) { c.OnMouseEnter(); });
}

void UiSystem::collect(Runtime& runtime, RenderList& list, TextureLibrary& textures) {
    layout_.build(runtime);
    const CanvasMapping mapping = screenMapping();
    list.canvasSize = mapping.canvasSize();
    const Button* focused = focus_.shown() ? focus_.focused() : nullptr;
    const SceneObject* hovered = mouseHover();
    // The frame goes over the focused button and its caption, under whatever is drawn later.
    const UiPlacement* frameAround = nullptr;
    bool framed = false;
    const SceneObject* held = nullptr;  // a pressed button: it and its caption sink a little
    for (const UiEntry& entry : layout_.entries()) {
        const SceneObject& object = entry.graphic->gameObject();
        // Entries are depth-first, so everything below the held button follows it directly, and
        // the first entry outside ends the sinking. The focus frame below relies on the same
        // order.
        if (held && !isBelow(object, *held)) held = nullptr;
        if (!held && entry.button && entry.button->isPressed() && &entry.button->gameObject() == &object)
            held = &object;
        if (frameAround && !isBelow(entry.graphic->gameObject(), focused->gameObject())) {
            focus_highlight::addFrame(list, *frameAround);
            frameAround = nullptr;
        }
        Color tint = Color::white();
        if (entry.button && entry.button->enabled()) {
            const bool highlighted = entry.button == focused || &entry.button->gameObject() == hovered;
            tint = entry.button->tint(highlighted);
        }
        tint.a *= entry.alpha;
        // Skipping here and at the clip test also means that a focused button whose graphics are
        // all left out gets no frame.
        if (tint.a <= 0.0f) continue;  // faded out by its group: costs nothing to draw
        // What lies wholly outside its scroll strip's window is not drawn; the rest is clipped to it.
        if (entry.clip && !overlaps(entry.placement.rect(), entry.clip->rect())) continue;
        const std::size_t first = list.ui.size();
        UiPlacement where = entry.placement;
        // Only this copy sinks; the entry's placement, used by hit tests and the focus frame,
        // stays put. At a unit of 0.5 the drop is 2.
        if (held) where.center.y -= kPressDepth * where.unit;
        entry.graphic->draw(list, where, tint, textures);
        if (entry.clip) clipItems(list, first, entry.clip->rect());
        if (!framed && focused && entry.button == focused) {
            // Held back until the walk leaves the button, so its caption can't cover the frame.
            // `framed` limits a button with several graphics to one frame, around the first one
            // drawn.
            frameAround = &entry.placement;
            framed = true;
        }
    }
    // Reached when no later entry lay outside the focused button, so nothing in the loop added its
    // frame.
    if (frameAround) focus_highlight::addFrame(list, *frameAround);
    const float scale = mapping.scale();
    const float height = static_cast<float>(mapping.windowHeight());
    for (const OverlayLabel& label : overlay_.labels()) {
        // Labels are measured in window pixels from the top, the UI from the bottom. In a window
        // 1000 high at scale 2, a label at y 100 with height 50 lands at (1000 - 100 - 50) / 2 =
        // 425.
        const UiRect rect{label.rect.x / scale, (height - label.rect.y - label.rect.height) / scale,
                          label.rect.width / scale, label.rect.height / scale};
        // Added ahead of the text so that the text lies on top; a fully transparent background
        // adds no quad.
        if (label.background.a > 0.0f) {
            UiQuad& chip = list.addQuad(rect, label.background);
            chip.texture = textures.handleFor("roundedPlain", chipTexture_);
            chip.slice = chipTexture_.slice;
        }
        UiText& text =
            list.addText(rect, label.text, static_cast<float>(label.fontSize) / scale, label.color);
        text.alignH = horizontalOf(label.alignment);
        text.alignV = verticalOf(label.alignment);
    }
    // Labels last for one frame and must be added again for the next; frameNotCollected clears
    // them when the frame isn't collected.
    overlay_.clear();
}

}  // namespace sc
