/*
 * Builds the ad's screen once as a tree of UI objects, and from then on only rewrites its changing
 * parts. create() lays out the tree and keeps a Ref to each part that show() or fitToCanvas()
 * touches; show() sets them from a fresh AdPanel snapshot, and hide() switches the root off.
 * Presses go the other way: the button's onClick and handleKeys() both end in closeClick(), which
 * asks AdService for the state at that moment rather than the one last drawn. The screen holds no
 * ad state of its own, so a newly built one is right after its first show().
 */
#include "platform/ads/AdScreen.h"

#include <cmath>
#include <string>

#include "platform/ads/AdService.h"
#include "platform/core/Runtime.h"
#include "platform/input/InputState.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace sc {

namespace {

// Splits 0xRRGGBB into channels from 0 to 1: 0xffd040 gives 255/255, 208/255 and 64/255, so about
// 1, 0.82 and 0.25. Alpha is separate and opaque unless given.
constexpr Color rgb(unsigned hex, float alpha = 1.0f) {
    return {static_cast<float>((hex >> 16) & 0xff) / 255.0f, static_cast<float>((hex >> 8) & 0xff) / 255.0f,
            static_cast<float>(hex & 0xff) / 255.0f, alpha};
}

constexpr Color kBackdrop = rgb(0x06090e, 0.94f);
constexpr Color kPanel = rgb(0x1f2a3a);
constexpr Color kVideo = rgb(0x0d1420);
constexpr Color kTrack = rgb(0x34425a);
constexpr Color kYellow = rgb(0xffd040);
constexpr Color kGrey = rgb(0xc8d0dc);
constexpr Color kGreen = rgb(0x4cd964);
constexpr Color kRed = rgb(0xff7060);
constexpr Color kCloseRed = rgb(0xd9483b);
constexpr Color kWhite = rgb(0xffffff);

// Canvas units, the panel's own: it fits a 4:3 canvas (1663 × 1247) and a 21:9 one (2217 × 935).
constexpr Vec2 kPanelSize{1200, 760};
constexpr Vec2 kVideoSize{1000, 250};
// Narrower than the video by 30 units on each side. At y -40 the bar lies inside the video's lower
// edge, which is at 60 - 125 = -65.
constexpr Vec2 kBarSize{940, 18};
constexpr Vec2 kCloseSize{520, 104};
constexpr float kBackdropMargin = 8;  // past the canvas's edges, so no seam shows when rounded

// The position is relative to the parent, so moving the panel in fitToCanvas() carries everything
// built under it.
SceneObject& child(Runtime& runtime, std::string_view name, SceneObject& parent, Vec2 localPosition) {
    SceneObject* o = runtime.createObject(std::string(name), &parent);
    o->transform().setLocalPosition(Vec3(localPosition, 0));
    return *o;
}

Image& image(SceneObject& o, Vec2 size, Color color, std::string_view texture = {}) {
    auto* img = o.AddComponent<Image>();
    img->size = size;
    img->color = color;
    img->texture = std::string(texture);
    return *img;
}

// Leaves the string itself to the caller: create() sets the title's, and show() fills the others
// through setText().
Text& text(SceneObject& o, Vec2 size, int fontSize, Color color, bool bold = true) {
    auto* t = o.AddComponent<Text>();
    t->size = size;
    t->fontSize = fontSize;
    t->color = color;
    t->bold = bold;
    t->alignment = TextAnchor::MiddleCenter;
    return *t;
}

Text& label(Runtime& runtime, std::string_view name, SceneObject& parent, Vec2 at, Vec2 size, int fontSize,
            Color color) {
    return text(child(runtime, name, parent, at), size, fontSize, color);
}

// Rounds up, so 4.2 reads "5 s" and "0 s" appears only when practically nothing is left. Taking
// off 0.0001 first keeps float noise from adding a second: 3.00005 still reads "3 s".
std::string wholeSeconds(float seconds) {
    return std::to_string(static_cast<int>(std::ceil(seconds - 1e-4f))) + " s";
}

// The leading spaces set the hint apart from the word it is appended to. A pointer user presses
// the button itself and gets no hint.
std::string keyHint(InputDevice device) {
    switch (device) {
        case InputDevice::Keyboard:
            return "   [Esc]";
        case InputDevice::Gamepad:
            return "   (B)";
        case InputDevice::Pointer:
            break;
    }
    return "";
}

// Does nothing when the text object is gone, so show() needs no check of its own for each label.
void setText(const Ref<Text>& t, std::string value, Color color) {
    if (Text* label = t.get()) {
        label->text = std::move(value);
        label->color = color;
    }
}

}  // namespace

AdScreen& AdScreen::create(Runtime& runtime) {
    SceneObject* root = runtime.createObject(std::string(kRootName));
    root->AddComponent<Canvas>()->sortingOrder = kSortingOrder;
    auto* screen = root->AddComponent<AdScreen>();
    runtime.DontDestroyOnLoad(root);

    // The zero size is a placeholder: fitToCanvas() gives the backdrop its real size and place at
    // each show().
    screen->backdrop_ = &image(child(runtime, "Backdrop", *root, {0, 0}), {0, 0}, kBackdrop);
    SceneObject& panel = child(runtime, "Panel", *root, {0, 0});
    image(panel, kPanelSize, kPanel, "rounded");
    screen->panel_ = &panel;

    label(runtime, "Title", panel, {0, 310}, {1100, 80}, 60, kYellow).text = std::string(AdPanel::kTitle);
    screen->kind_ = &label(runtime, "Kind", panel, {0, 235}, {1100, 56}, 40, kGrey);

    SceneObject& video = child(runtime, "Video", panel, {0, 60});
    image(video, kVideoSize, kVideo, "gradient");
    screen->reward_ = &label(runtime, "Reward", panel, {0, 80}, {960, 120}, 46, kYellow);
    // Track and bar share place and size; the yellow bar covers the track as far as its
    // fillAmount, which show() sets.
    image(child(runtime, "Track", panel, {0, -40}), kBarSize, kTrack, "roundedPlain");
    Image& bar = image(child(runtime, "Progress", panel, {0, -40}), kBarSize, kYellow, "roundedPlain");
    bar.fillMethod = FillMethod::Horizontal;
    screen->progress_ = &bar;

    screen->countdown_ = &label(runtime, "Countdown", panel, {0, -110}, {1100, 60}, 42, kWhite);
    screen->notice_ = &label(runtime, "Notice", panel, {0, -180}, {1100, 60}, 38, kGrey);

    SceneObject& focus = child(runtime, "CloseFocus", panel, {0, -290});
    // 12 units wider than the button on each side, so it shows as a white rim around it. It is no
    // raycast target, so it takes no press meant for the button.
    image(focus, kCloseSize + Vec2(24, 24), kWhite, "rounded").raycastTarget = false;
    screen->focus_ = &focus;
    SceneObject& close = child(runtime, "Close", panel, {0, -290});
    screen->closeImage_ = &image(close, kCloseSize, kGreen, "rounded");
    auto* button = close.AddComponent<Button>();
    // The call is bound by name: "closeClick" must match the op registered in AdScreen::Reflect,
    // and the component is looked for on the root, where AdScreen sits.
    button->onClick = {ButtonCall{root, "AdScreen", "closeClick"}};
    screen->close_ = button;
    screen->closeLabel_ = &label(runtime, "Label", close, {0, 0}, kCloseSize, 42, kWhite);

    root->SetActive(false);
    return *screen;
}

// Runs at each show(), so a canvas that changes size during an ad is followed. On a 1663 × 1247
// canvas the backdrop becomes 1679 × 1263, centred at (831.5, 623.5).
void AdScreen::fitToCanvas() {
    const Vec2 size = Canvas::size();
    if (Image* backdrop = backdrop_.get()) {
        backdrop->size = size + Vec2(2 * kBackdropMargin);
        backdrop->transform().setLocalPosition(Vec3(size * 0.5f, 0));
    }
    if (SceneObject* panel = panel_.get()) panel->transform().setLocalPosition(Vec3(size * 0.5f, 0));
}

// Meant to be called each frame while an ad shows. It sets every changing part each time, so
// nothing is left over from the previous ad or state.
void AdScreen::show(const AdPanel& panel, InputDevice device) {
    if (!gameObject().activeSelf()) gameObject().SetActive(true);
    fitToCanvas();
    const bool rewarded = panel.kind == AdKind::Rewarded;
    const bool ended = panel.closable;

    setText(kind_, rewarded ? "Rewarded video" : "Interstitial", kGrey);
    if (!rewarded)
        setText(reward_, "The game goes on when it ends", kGrey);
    else if (panel.reward.empty())
        setText(reward_, "Watch to the end for your reward", kYellow);
    else
        setText(reward_, "Reward: " + panel.reward, kYellow);

    // With 2 s left of 5 the bar is 1 - 2/5 = 0.6 full. A duration of 0 counts as full, which
    // avoids dividing by it.
    if (Image* bar = progress_.get())
        bar->fillAmount = panel.duration > 0 ? 1.0f - panel.secondsLeft / panel.duration : 1.0f;
    setText(countdown_, ended ? "The ad has ended" : "Ends in " + wholeSeconds(panel.secondsLeft), kWhite);

    // The rewarded cases come first because a running rewarded video is also skippable: tested
    // later, it would get the plain "SKIP" instead of the red warning that the reward is lost.
    std::string closeText = "CLOSE";
    Color closeColor = kGreen;
    if (rewarded && ended) {
        setText(notice_, "Reward earned! Close collects it", kGreen);
    } else if (rewarded) {
        setText(notice_, "Close now and lose the reward", kRed);
        closeColor = kCloseRed;
    } else if (ended) {
        setText(notice_, "", kGrey);
    } else if (panel.skippable) {
        setText(notice_, "You may skip it now", kGrey);
        closeText = "SKIP";
    } else {
        setText(notice_, "Skip in " + wholeSeconds(panel.secondsToSkip), kGrey);
        closeText = "SKIP";
    }

    // False only while an interstitial's skip delay runs: the button then reads "SKIP" but is not
    // interactable, and has neither key hint nor rim.
    const bool live = panel.closable || panel.skippable;
    if (Button* button = close_.get()) button->interactable = live;
    if (Image* closeImage = closeImage_.get()) closeImage->color = closeColor;
    setText(closeLabel_, closeText + (live ? keyHint(device) : ""), kWhite);
    if (SceneObject* focus = focus_.get()) focus->SetActive(live && device != InputDevice::Pointer);
}

void AdScreen::hide() {
    if (gameObject().activeSelf()) gameObject().SetActive(false);
}

// At most one of the two flags is set. With no ad on screen the panel has neither, so a late press
// does nothing.
void AdScreen::closeClick() {
    const AdPanel panel = AdService::panel();
    if (panel.closable)
        AdService::pressClose();
    else if (panel.skippable)
        AdService::pressSkip();
}

// One test for all the keys, so several pressed in the same frame still count as a single press.
void AdScreen::handleKeys(const InputState& devices) {
    const auto& keys = devices.keys();
    const auto& pad = devices.padButtons();
    if (keys.down("escape") || keys.down("return") || keys.down("enter") || keys.down("space") ||
        pad.down("b") || pad.down("a"))
        closeClick();
}

}  // namespace sc
