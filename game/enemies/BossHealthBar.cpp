/*
 * Each LateUpdate decides from the truck's x distance and the time since the boss died whether the
 * bar shows, then fits the fill to the health left. Start settles fullHealth first, because
 * filled() divides by it and gives 0 while it is not positive.
 */
#include "game/enemies/BossHealthBar.h"

#include <algorithm>
#include <cmath>

#include "game/enemies/RoboParts.h"
#include "game/enemies/bigRoboController.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

namespace game {

void BossHealthBar::Reflect(sc::TypeBuilder<BossHealthBar>& t) {
    t.field("boss", &BossHealthBar::boss)
        .field("bar", &BossHealthBar::bar)
        .field("fill", &BossHealthBar::fill)
        .field("fullHealth", &BossHealthBar::fullHealth)
        .field("fillWidth", &BossHealthBar::fillWidth);
}

bigRoboController* BossHealthBar::controller() const {
    return boss ? boss->GetComponent<bigRoboController>() : nullptr;
}

void BossHealthBar::Start() {
    const bigRoboController* robot = controller();
    if (fullHealth <= 0 && robot) fullHealth = robot->Health;
    if (bar) bar->SetActive(false);
}

// With fullHealth 200, a Health of 150 gives 0.75; a Health below zero gives 0.
float BossHealthBar::filled() const {
    const bigRoboController* robot = controller();
    if (!robot || fullHealth <= 0) return 0;
    return std::clamp(robot->Health / fullHealth, 0.0f, 1.0f);
}

bool BossHealthBar::shown() const {
    return bar && bar->activeSelf();
}

void BossHealthBar::LateUpdate() {
    const bigRoboController* robot = controller();
    const sc::SceneObject* truck = RoboParts::truckObject();
    if (!robot || !bar) return;
    // Counted before the range test, so the time runs on even while the truck is out of range.
    if (robot->isDestroyed) sinceDeath_ += sc::Time::deltaTime();
    const bool inFight = truck && std::fabs(truck->transform().position().x -
                                            boss->transform().position().x) < robot->maxDistanceToShoot;
    const bool show = inFight && sinceDeath_ < kShownAfterDeath;
    if (bar->activeSelf() != show) bar->SetActive(show);
    if (!show || !fill) return;
    const float share = filled();
    sc::Transform& f = fill->transform();
    // Scaled from its left end: the right part empties first.
    f.setLocalScale(sc::Vec3(std::max(share, 0.001f), 1, 1));
    // The fill shrinks about its centre, so the centre moves left by half the lost width:
    // fillWidth 4 at share 0.75 loses 1 unit and sits at x -0.5.
    const sc::Vec3 at = f.localPosition();
    f.setLocalPosition(sc::Vec3(-fillWidth * (1 - share) / 2, at.y, at.z));
}

}  // namespace game
