/*
 * Keeps the built-in sounds in one constant table, which all() exposes as a view and find()
 * searches by name. Looking up a recipe makes no sound: samples are computed only when a caller
 * runs its make function.
 */
#include "platform/audio/ClipRecipes.h"

#include <algorithm>
#include <array>

#include "platform/audio/EffectSounds.h"
#include "platform/audio/JingleSounds.h"
#include "platform/audio/MusicLoops.h"
#include "platform/audio/WeaponSounds.h"

namespace sc {

namespace {
// The array size is deduced, so a new sound needs only a new row. Names must be unique, because
// find() returns the first match and ClipStore keys its samples by name. They also become file
// names in ClipDiskCache, so they should hold no path separators.
constexpr std::array kRecipes{
    ClipRecipe{"engine_idle", true, &EffectSounds::engineIdle},
    ClipRecipe{"engine_drive", true, &EffectSounds::engineDrive},
    ClipRecipe{"beam", true, &EffectSounds::beam},
    ClipRecipe{"shot", false, &EffectSounds::shot},
    ClipRecipe{"explosion", false, &EffectSounds::explosion},
    ClipRecipe{"weapon_vulcan", false, &WeaponSounds::vulcan},
    ClipRecipe{"weapon_sologun", false, &WeaponSounds::soloGun},
    ClipRecipe{"weapon_sniper", false, &WeaponSounds::sniper},
    ClipRecipe{"weapon_seeker", false, &WeaponSounds::seeker},
    ClipRecipe{"weapon_plasmagun", false, &WeaponSounds::plasmaGun},
    ClipRecipe{"weapon_plasmabeam", false, &WeaponSounds::plasmaBeam},
    ClipRecipe{"weapon_plasmabeamheavy", false, &WeaponSounds::plasmaBeamHeavy},
    ClipRecipe{"weapon_lightning", false, &WeaponSounds::lightningGun},
    ClipRecipe{"weapon_flame", false, &WeaponSounds::flameRed},
    ClipRecipe{"weapon_laserimpulse", false, &WeaponSounds::laserImpulse},
    ClipRecipe{"button", false, &EffectSounds::button},
    ClipRecipe{"loading", false, &EffectSounds::loading},
    ClipRecipe{"loading_in", false, &EffectSounds::loadingIn},
    ClipRecipe{"loading_out", false, &EffectSounds::loadingOut},
    ClipRecipe{"character", false, &EffectSounds::character},
    ClipRecipe{"level_complete", false, &JingleSounds::levelComplete},
    ClipRecipe{"level_fail", false, &JingleSounds::levelFail},
    ClipRecipe{"menu_intro", false, &JingleSounds::menuIntro},
    ClipRecipe{"versus", false, &JingleSounds::versus},
    ClipRecipe{"music_menu", true, &MusicLoops::menu},
    ClipRecipe{"music_level", true, &MusicLoops::level},
};
}  // namespace

std::span<const ClipRecipe> ClipRecipes::all() {
    return kRecipes;
}

const ClipRecipe* ClipRecipes::find(std::string_view name) {
    // A plain scan with an exact, case-sensitive match.
    const auto it =
        std::find_if(kRecipes.begin(), kRecipes.end(), [&](const ClipRecipe& r) { return r.name == name; });
    // Points into the static table, so the result stays valid and the caller must not delete it.
    return it == kRecipes.end() ? nullptr : &*it;
}

}  // namespace sc
