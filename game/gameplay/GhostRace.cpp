/*
 * Records the current run and brings back an earlier one. Start fills in the recording's identity,
 * looks up the kept ghost and may build a GhostTruck from it; LateUpdate then adds a sample per
 * frame until the destination is reached, when the recording goes to GhostStore. The level and
 * truck chosen in gamePlayHandler's statics decide which ghost is loaded and replaced, so they
 * must be set before Start.
 */
#include "game/gameplay/GhostRace.h"

#include <cmath>

#include "game/gameplay/GhostTruck.h"
#include "game/gameplay/TruckController.h"
#include "game/gameplay/gamePlayHandler.h"
#include "platform/core/Content.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace game {

namespace {

// Room for the longest level at a fast frame rate, so sampling never reallocates mid-run.
constexpr float kSamplesPerSecond = 120;
// A clock that moved less than this (s) since the last sample stood still (pause, hint).
constexpr float kClockStill = 0.001f;

// A missing object gives a default part, so a truck without a wheel object can still be sampled.
GhostPart partOf(const sc::SceneObject* object) {
    GhostPart part;
    if (!object) return part;
    part.position = object->transform().position();
    part.angle = sc::zDegrees(object->transform().rotation());
    return part;
}

}  // namespace

void GhostRace::Reflect(sc::TypeBuilder<GhostRace>& t) {
    t.field("finished", &GhostRace::finished_).field("saved", &GhostRace::saved_);
}

void GhostRace::Start() {
    sc::Runtime& runtime = gameObject().runtime();
    const gamePlayHandler* level = GetComponent<gamePlayHandler>();
    recording_.level = gamePlayHandler::selectedLevelIndex;
    recording_.truck = gamePlayHandler::selectedCarIndex;
    recording_.version = GhostStore::gameVersion();
    // A level built in code (tests) has no files: its runs share the fingerprint 0.
    recording_.contentHash =
        runtime.hasContent() ? runtime.content().fingerprint(runtime.activeSceneName()) : 0;
    const float longest = level ? level->defaultTime : 130.0f;
    // With the 130 s fallback this makes room for 15,600 samples.
    recording_.samples.reserve(static_cast<std::size_t>(std::ceil(longest * kSamplesPerSecond)));

    const bool race = raceNext;
    // Cleared before any of the returns below, so a request counts for one run even if no ghost
    // can be shown.
    raceNext = false;
    GhostStore::Found kept = GhostStore::load(recording_.level, recording_.truck, recording_.contentHash);
    // Kept even when nothing is replayed, because hasGhost and startVerdict answer from it later.
    startVerdict_ = kept.verdict;
    if (!kept.why.empty()) sc::log::info("ghost not shown: " + kept.why);
    if (kept.verdict != GhostStore::Verdict::Usable) return;
    if (!race && !GhostStore::shown()) return;
    const TruckController* truck = TruckController::Instance();
    if (!truck) return;
    sc::SceneObject* root = runtime.createObject("GhostTruck");
    ghost_ = root->AddComponent<GhostTruck>();
    // The track is moved out of `kept`, so its verdict and reason have to be read before this.
    ghost_->build(*truck, std::move(kept.track));
}

GhostTruck* GhostRace::ghost() const {
    return ghost_.get();
}

void GhostRace::LateUpdate() {
    if (finished_) return;
    const gamePlayHandler* level = GetComponent<gamePlayHandler>();
    if (!level) return;
    const float clock = level->clockTime();
    if (level->destinationReached) {
        // The arriving frame adds no sample; its clock value becomes the run's time.
        finish(clock);
        return;
    }
    sample(clock);
}

void GhostRace::sample(float clockTime) {
    const TruckController* truck = TruckController::Instance();
    if (!truck) return;
    // Also skips a clock that went backwards. Times must keep rising, since GhostTrack::decode
    // refuses a track where they don't.
    if (!recording_.samples.empty() && clockTime - recording_.samples.back().time < kClockStill) return;
    GhostSample s;
    s.time = clockTime;
    s.pose.parts[GhostPose::kBody] = partOf(&truck->gameObject());
    s.pose.parts[GhostPose::kBackWheel] = partOf(truck->backWheel2D.get());
    s.pose.parts[GhostPose::kFrontWheel] = partOf(truck->frontWheel2D.get());
    recording_.samples.push_back(s);
}

void GhostRace::finish(float clockTime) {
    // Set before anything can return, so a run is offered to the store at most once.
    finished_ = true;
    if (recording_.samples.empty()) return;
    recording_.timeUsed = clockTime;
    // Stays false when the kept ghost was as fast or the file could not be written.
    saved_ = GhostStore::saveIfBetter(recording_);
}

}  // namespace game
