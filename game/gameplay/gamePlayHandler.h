#pragma once
// The level controller: the hub of a level scene. It creates the chosen truck, runs the level
// timer, the aim-target search and automatic fire, routes the control buttons to the truck,
// dispatches the player's hits and plays the star routine of the level end. Lives on the main
// camera object of a theme scene, next to that camera's follower.
#include <optional>
#include <string>
#include <vector>

#include "game/gameplay/LevelBounds.h"
#include "platform/core/Component.h"
#include "platform/core/FieldTypes.h"
#include "platform/core/Routine.h"

namespace sc {
class Image;
class Text;
class Collider2D;
class Rigidbody2D;
}  // namespace sc

namespace game {

class gamePlayHandler : public sc::Component {
  public:
    // The weapon kinds; the weapon label shows these names. Values 5 to 8 are continuous.
    enum class effectTypes {
        Vulcan = 0,
        SoloGun = 1,
        Sniper = 2,
        Seeker = 3,
        PlasmaGun = 4,
        PlasmaBeam = 5,
        PlasmaBeamHeavy = 6,
        LightningGun = 7,
        FlameRed = 8,
        LaserImpulse = 9
    };
    static constexpr int kindCount = 10;
    static bool isContinuous(effectTypes kind) {
        return kind >= effectTypes::PlasmaBeam && kind <= effectTypes::FlameRed;
    }
    static const char* kindName(effectTypes kind);

    // Run state handed from the menu scene to the level scene; lives for the whole run of the app.
    static inline bool cameFromLvlComplete = false;
    static inline int selectedCarIndex = 0;      // 0..4, garage order
    static inline int selectedLevelIndex = 0;    // 1..10
    static inline int selectedLevelFromAry = 0;  // 0..4, the level's entry inside its theme scene
    static inline bool showHelp = true;
    static inline bool directPlayInGame = false;
    // The last level controller created, else the one in the loaded scene; null when none.
    static gamePlayHandler* Instance();
    static void resetClassState();

    // Held buttons, read by the truck every physics step.
    bool isMoveFront = false, isMoveBack = false, isTiltFront = false, isTiltBack = false;
    bool isFireNormal = false;
    bool isCrashed = false;
    float TimeToSpawn = 0;                      // s since the last shot
    std::vector<float> nextBulletSpawnTimeAry;  // s, fire interval per effectTypes value
    sc::Ref<sc::Text> weaponName;

    sc::TemplateRef vulcanProjectile, vulcanMuzzle, vulcanImpact;
    sc::TemplateRef soloGunProjectile, soloGunMuzzle, soloGunImpact;
    sc::TemplateRef sniperBeam, sniperMuzzle, sniperImpact;
    sc::TemplateRef seekerProjectile, seekerMuzzle, seekerImpact;
    sc::TemplateRef plasmagunProjectile, plasmagunMuzzle, plasmagunImpact;
    sc::TemplateRef plasmaBeam, plasmaBeamHeavy, lightningGunBeam, flameRed;
    sc::TemplateRef laserImpulseProjectile, laserImpulseMuzzle, laserImpulseImpact;
    // Fired by enemies only (they use seekerMuzzle too).
    sc::TemplateRef plasmaBeamEnemy, seekerProjectileRobo;

    bool isBeamType = false;
    sc::Ref<sc::SceneObject> blastEffect;  // shared explosion moved to every breaking enemy
    sc::Ref<sc::SceneObject> camera2;
    sc::Ref<sc::SceneObject> emptyStar1, emptyStar2, emptyStar3, star1, star2, star3, glowImg;
    sc::Ref<sc::SceneObject> starEffect1, starEffect2, starEffect3;
    effectTypes fxType = effectTypes::Sniper;
    sc::LayerMask m_TankMask;  // layers searched for the aim target
    float enemyRegion = 60;    // world units: side of the search square and largest target distance
    sc::Ref<sc::Image> healthBar, timeBar;
    sc::Ref<sc::Text> timeCountTxt;
    float levelTime = 90;    // s left
    float defaultTime = 90;  // s, the level's full time
    sc::Ref<sc::SceneObject> camObj;
    bool destinationReached = false;
    bool destinationHit = false;
    bool isLevelComplete = false;
    // Set by the first result screen that opens (level complete or level fail): the run is over
    // for good. No resume, no second result screen, no controls, no clock.
    bool isRunOver = false;
    // The player's truck was hit or crashed in this run (a resume does not clear it): the awards ask.
    bool tookDamage = false;
    float star1Value = 0.3f, star2Value = 0.5f, star3Value = 0.7f;  // time-bar fill per star
    std::vector<sc::TemplateRef> cars;                              // garage order
    sc::Ref<sc::SceneObject> canvasObj;
    sc::Ref<sc::SceneObject> moveF, moveB, tiltF, tiltB, fireBtn;
    sc::Ref<sc::SceneObject> helpParent, btnsParent;
    sc::Ref<sc::SceneObject> help1, help2, help3;
    bool isCamMoveBack = false;
    int camMoveSpeed = 10;  // camera smoothing rate, 1/s
    sc::Ref<sc::SceneObject> playerCar;
    float enemyDamageValue = 1;  // health points per player hit
    int gotStarCount = 0;
    sc::Vec3 carSaveMePosition{0, 0, 0};  // (0, 0, 0): no save point passed
    sc::Ref<sc::SceneObject> blastObj;    // the current aim target

    // The level clock: s of the level's time used so far. It stands still while the game is
    // paused, once the destination is reached and when the time has run out.
    float clockTime() const { return defaultTime - levelTime; }

    static void Reflect(sc::TypeBuilder<gamePlayHandler>& t);

    void Awake() override;
    void Start() override;
    void Update() override;

    void moveFrontClick(bool moveValue);
    void moveBackClick(bool moveValue);
    void tiltFrontClick(bool tiltValue);
    void tiltBackClick(bool tiltValue);
    void fireClick(bool clickStatus);
    void NextWeapon();
    void PrevWeapon();
    void pauseClick();
    void resumeLevel();
    sc::Routine showStars(float waitTime);
    void playerBulletHitCheck(sc::Collider2D& collider, bool isBlast, bool hitWithCar);
    void GetClosestObject();
    void AddExplosionForce(sc::Rigidbody2D& body, float explosionForce, sc::Vec3 explosionPosition,
                           float explosionRadius);

    // The templates of a weapon kind (empty when the scene leaves one out); a kind without a
    // muzzle flash gives nullptr.
    const sc::TemplateRef& projectileTemplate(effectTypes kind) const;
    const sc::TemplateRef* muzzleTemplate(effectTypes kind) const;
    const sc::TemplateRef& impactTemplate(effectTypes kind) const;
    // The aim target is a spaceship that still flies; `onShipLayer` also asks for the layer
    // "EnemyShip" (the starting rotation of a volley, beams and flames ask for it, the aim does not).
    bool targetIsLiveShip(bool onShipLayer) const;
    // Stars earned by a time-bar fill: the highest threshold reached, tested from three down.
    int rateStars(float fill) const;

    // Level time for a level number; `fallback` outside 1..10.
    static float levelTimeFor(int level, float fallback);
    // Par for a level number: the s of level clock a good drive uses; `fallback` outside 1..10.
    static float levelParFor(int level, float fallback);
    // "mm:ss", each at least two digits.
    static std::string formatTime(float seconds);

  private:
    static inline sc::Ref<gamePlayHandler> instance_;

    float fireInterval() const;
    void setKind(effectTypes kind);
    void bindFollowers();
    // The truck is in the run: no result screen, no pause or hint holding the clock, no crash.
    bool playing() const;
    void levelKeys();
    void automaticFire(float dt);
    // Stops the clock and opens the pause screen; the pause button also asks for an interstitial.
    void openPause(bool askForAd);
    // The pause screen's Retry: the same level from its start.
    void restartLevel();
    void crashIfOutsideLevel();
    // Wreckage fallen far below the level (LostDebris), once the bounds are taken.
    void removeLostDebris();
    void showTime();

    std::optional<LevelBounds> levelBounds_;  // taken at the first frame the level runs
    bool boundsTaken_ = false;

    std::vector<sc::Collider2D*> overlapScratch_;  // reused by the aim-target search every frame
};

}  // namespace game
