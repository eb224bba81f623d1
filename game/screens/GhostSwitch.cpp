/*
 * Keeps the two marks in step with GhostStore, which holds the setting: Flip writes the opposite
 * value and redraws, and OnEnable redraws from the store.
 */
#include "game/screens/GhostSwitch.h"

#include "game/gameplay/GhostStore.h"
#include "game/screens/MenuClick.h"
#include "platform/core/Log.h"

namespace game {

void GhostSwitch::Reflect(sc::TypeBuilder<GhostSwitch>& t) {
    t.field("onMark", &GhostSwitch::onMark)
        .field("offMark", &GhostSwitch::offMark)
        .op("Flip", &GhostSwitch::Flip);
}

void GhostSwitch::OnEnable() {
    showMarks();
}

void GhostSwitch::Flip() {
    MenuClick::play();
    GhostStore::setShown(!GhostStore::shown());
    sc::log::info(std::string("ghosts=") + (GhostStore::shown() ? "shown" : "hidden"));
    showMarks();
}

void GhostSwitch::showMarks() {
    // Read back from the store, so the marks show what it holds.
    const bool shown = GhostStore::shown();
    if (onMark) onMark->SetActive(shown);
    if (offMark) offMark->SetActive(!shown);
}

}  // namespace game
