/*
 * Each time the page is enabled, OnEnable walks the tiles, gets one verdict per level from
 * refusalOf and turns it into text through GhostStore. Labels are created when first needed and
 * kept in notes_, which noteOf reads too.
 */
#include "game/screens/GhostTileNotes.h"

#include "game/gameplay/GhostStore.h"
#include "game/level/LevelChoice.h"
#include "platform/core/Content.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Text.h"

namespace game {

namespace {

// Worst first: a tile names one reason.
GhostStore::Verdict refusalOf(sc::Runtime& runtime, int level) {
    const std::string scene = LevelChoice::themeSceneFor(level);
    if (!runtime.hasContent() || !runtime.content().sceneExists(scene)) return GhostStore::Verdict::None;
    const std::uint64_t hash = runtime.content().fingerprint(scene);
    GhostStore::Verdict shown = GhostStore::Verdict::None;
    for (int truck = 0; truck < GhostTileNotes::kTrucks; ++truck) {
        const GhostStore::Verdict v = GhostStore::load(level, truck, hash).verdict;
        // One usable ghost silences the tile, even if another truck's was refused.
        if (v == GhostStore::Verdict::Usable) return GhostStore::Verdict::None;
        // Keeps the first refusal in truck order; later ones don't replace it.
        if (v != GhostStore::Verdict::None && shown == GhostStore::Verdict::None) shown = v;
    }
    return shown;
}

}  // namespace

void GhostTileNotes::Reflect(sc::TypeBuilder<GhostTileNotes>& t) {
    t.field("levelsObj", &GhostTileNotes::levelsObj);
}

void GhostTileNotes::OnEnable() {
    sc::SceneObject* levels = levelsObj.get();
    if (!levels) return;
    notes_.resize(levels->childCount());
    sc::Runtime& runtime = gameObject().runtime();
    for (std::size_t i = 0; i < levels->childCount(); ++i) {
        sc::SceneObject& tile = levels->childAt(i);
        // Without a second child there is no unlocked face to carry the note.
        if (tile.childCount() < 2) continue;
        const std::string_view note = GhostStore::tileNote(refusalOf(runtime, static_cast<int>(i) + 1));
        // A tile with nothing to say gets no label, but an existing label must still be rewritten
        // to clear its old text.
        if (note.empty() && !notes_[i]) continue;
        if (!notes_[i]) notes_[i] = noteLabel(tile.childAt(1));
        if (sc::Text* label = notes_[i].get()) label->text = note;
    }
}

std::string GhostTileNotes::noteOf(int level) const {
    // Level 0 wraps to a huge index here; the level test below rejects it before the list is read.
    const std::size_t i = static_cast<std::size_t>(level - 1);
    const sc::Text* label = level >= 1 && i < notes_.size() ? notes_[i].get() : nullptr;
    return label ? label->text : std::string();
}

sc::Text* GhostTileNotes::noteLabel(sc::SceneObject& face) {
    sc::SceneObject* note = gameObject().runtime().createObject("GhostNote", &face);
    note->transform().setLocalPosition(sc::Vec3(0, -78, 0));
    auto* label = note->AddComponent<sc::Text>();
    label->fontSize = 21;
    label->size = sc::Vec2(210, 50);
    label->alignment = sc::TextAnchor::MiddleCenter;
    label->color = sc::Color(0.12f, 0.16f, 0.23f);  // dark on the light tile face
    label->bold = true;
    return label;
}

}  // namespace game
