#pragma once
// A built-in driver for demos, benchmarks and scenario tests: it plays a level through the same
// control handlers the on-screen buttons call (drive, tilt, fire, weapon change), answers the
// first-time hints, takes the resume video at the crash screen, and at the level complete or
// level fail screen logs one result line and (unless told to stay) asks the program to end with
// it (exit code 0 on completion, 1 otherwise).
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace game {

class gamePlayHandler;
class TruckController;

class AutoPilot : public sc::Component {
  public:
    // Test run: once past a save point, roll slowly into the next gap (one crash), then resume.
    bool fallAfterSavePoint = false;
    float giveUpAfter = 60;  // s of game time beyond the level's full time before it stops trying
    float quitDelay = 2;     // s of real time the result screen is shown before the run ends
    // False: the run goes on at the result screen, whose buttons are left to others.
    bool quitAtResult = true;

    static void Reflect(sc::TypeBuilder<AutoPilot>& t);

    void Update() override;

    // "level=1 result=complete stars=3 timeLeft=51.4 coins=1000"
    // The result line once the level is over; empty before.
    const std::string& report() const { return line_; }

    static std::string resultLine(int level, const std::string& result, int stars, float timeLeft, int coins);
    // "autoplay stats: timeUsed=38.2 damage=14 crashes=1 shotsAtTruck=22 truckX=412.0", logged with
    // the result: what the level report tabulates besides the result line, and where the truck was.
    static std::string statsLine(float timeUsed, float damage, int crashes, int shotsAtTruck, float truckX);

  private:
    // A new level came up (the driver may outlive scene loads): its own run from the start.
    void begin(gamePlayHandler& level);
    bool answerHint(gamePlayHandler& level);
    void steer(gamePlayHandler& level, TruckController& truck);
    void tilt(gamePlayHandler& level, TruckController& truck);
    void shoot(gamePlayHandler& level, TruckController& truck);
    bool gapAhead(const TruckController& truck) const;
    // A crest, a drop or a ramp's foot within about 30 units ahead (a gap is none).
    bool bendAhead(const TruckController& truck) const;
    // The level's aim target when it is a spaceship still flying within the guns' reach; else nullptr.
    const sc::SceneObject* shipInReach(const gamePlayHandler& level, const TruckController& truck) const;
    // World units from just ahead of the truck's nose to the target straight ahead; -1: none.
    float targetDistance(const TruckController& truck) const;
    // Health lost by the truck this frame (a truck made anew after a crash starts afresh).
    void countDamage();
    void pressResume();
    bool reportWhenOver(gamePlayHandler& level);
    void finish(gamePlayHandler& level, const std::string& result, int stars, int exitCode);

    sc::Ref<gamePlayHandler> driving_;
    int startCoins_ = 0;
    double startTime_ = 0;  // s of game time when the level came up
    bool reported_ = false;
    float quitIn_ = 0;  // s of real time left before the run ends
    int exitCode_ = 0;
    std::string line_;
    int weaponStep_ = 0;     // 0: not tried yet, 1: went to the next kind, 2: came back
    bool fellOnce_ = false;  // the test fall happened
    bool resumePressed_ = false;
    float blocked_ = 0;                         // s the truck has not moved while driving
    float reversing_ = 0;                       // s of backing off left
    const TruckController* watched_ = nullptr;  // the truck whose health is followed
    float lastHealth_ = 0;
    float damage_ = 0;  // health points lost in this run
    int crashes_ = 0;
    bool wasCrashed_ = false;
    int firedAtStart_ = 0;  // enemy shots counted before the level came up
};

}  // namespace game
