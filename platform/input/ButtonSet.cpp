/*
 * Keeps one entry per button name, matched without case, and turns presses and releases into held
 * states and edges. The first press or release of a name adds its entry, and queries never add
 * one. newFrame() must run between frames, or old edges would still read as new.
 */
#include "platform/input/ButtonSet.h"

#include "platform/input/InputNames.h"

namespace sc {

const ButtonEdges* ButtonSet::find(std::string_view name) const {
    for (const Button& b : buttons_) {
        if (InputNames::sameKey(b.name, name)) return &b.edges;
    }
    return nullptr;
}

ButtonEdges& ButtonSet::entry(std::string_view name) {
    for (Button& b : buttons_) {
        if (InputNames::sameKey(b.name, name)) return b.edges;
    }
    // Growing the vector can move its entries, so references from earlier calls must not be kept.
    buttons_.push_back({InputNames::keyName(name), {}});
    return buttons_.back().edges;
}

void ButtonSet::press(std::string_view name) {
    entry(name).press();
}

void ButtonSet::release(std::string_view name) {
    entry(name).release();
}

void ButtonSet::releaseAll() {
    for (Button& b : buttons_)
        b.edges.release();
}

void ButtonSet::newFrame() {
    for (Button& b : buttons_)
        b.edges.newFrame();
}

bool ButtonSet::held(std::string_view name) const {
    const ButtonEdges* e = find(name);
    return e && e->held;
}

bool ButtonSet::down(std::string_view name) const {
    const ButtonEdges* e = find(name);
    return e && e->down;
}

bool ButtonSet::up(std::string_view name) const {
    const ButtonEdges* e = find(name);
    return e && e->up;
}

}  // namespace sc
