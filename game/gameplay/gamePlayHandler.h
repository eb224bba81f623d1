#pragma once
// The level controller: the hub of a level scene. It creates the chosen truck, runs the level
// timer, the aim-target search and automatic fire, routes the control buttons to the truck and
// dispatches the player's hits. Lives on the main camera object of a theme scene.
#include <string>
#include <vector>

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
    static bool isContinuous(effectTypes kind) {
        return kind >= effectTypes::PlasmaBeam && kind <= effectTypes::FlameRed;
    }
    static const char* kindName(effectTypes kind);

    // Run state handed from the menu scene to the level scene; lives for the whole run of the app.
    static bool cameFromLvlComplete;
    static int selectedCarIndex;
    static int selectedLevelIndex;
    static int selectedLevelFromAry;
    static bool showHelp;
    static bool directPlayInGame;
    // The last level controller created; empty once its scene is gone.
    static gamePlayHandler* Instance();
    static void resetRunState();

    // Held buttons, read by the truck every physics step.
    bool isMoveFront = false, isMoveBack = false, isTiltFront = false, isTiltBack = false;
    bool isFireNormal = false;
    bool isCrashed = false;
    float TimeToSpawn = 0;  // s since the last shot
    std::vector<float> nextBulletSpawnTimeAry;  // s, fire interval per effectTypes
    sc::Ref<sc::Text> weaponName;

    sc::TemplateRef vulcanProjectile, vulcanMuzzle, vulcanImpact;
    sc::TemplateRef soloGunProjectile, soloGunMuzzle, soloGunImpact;
    sc::TemplateRef sniperBeam, sniperMuzzle, sniperImpact;
    sc::TemplateRef seekerProjectile, seekerMuzzle, seekerImpact;
    sc::TemplateRef plasmagunProjectile, plasmagunMuzzle, plasmagunImpact;
    sc::TemplateRef plasmaBeam, plasmaBeamHeavy, lightningGunBeam, flameRed;
    sc::TemplateRef laserImpulseProjectile, laserImpulseMuzzle, laserImpulseImpact;
    sc::TemplateRef plasmaBeamEnemy, seekerProjectileRobo, seekerMuzzle;

    bool isBeamType = false;
    sc::Ref<sc::SceneObject> blastEffect;
    sc::Ref<sc::SceneObject> camera2;
    sc::Ref<sc::SceneObject> emptyStar1, emptyStar2, emptyStar3, star1, star2, star3, glowImg;
    sc::Ref<sc::SceneObject> starEffect1, starEffect2, starEffect3;
    effectTypes fxType = effectTypes::Sniper;
    sc::LayerMask m_TankMask;
    float enemyRegion = 60;  // world units: side of the aim-target search square
    sc::Ref<sc::Image> healthBar, timeBar;
    sc::Ref<sc::Text> timeCountTxt;
    float levelTime = 90;  // s left
    float defaultTime = 90;
    sc::Ref<sc::SceneObject> camObj;
    bool destinationReached = false;
    bool destinationHit = false;
    bool isLevelComplete = false;
    float star1Value = 0.3f, star2Value = 0.5f, star3Value = 0.7f;
    std::vector<sc::TemplateRef> cars;
    sc::Ref<sc::SceneObject> canvasObj;
    sc::Ref<sc::SceneObject> moveF, moveB, tiltF, tiltB, fireBtn;
    sc::Ref<sc::SceneObject> helpParent, btnsParent;
    sc::Ref<sc::SceneObject> help1, help2, help3;
    bool isCamMoveBack = false;
    int camMoveSpeed = 10;
    sc::Ref<sc::SceneObject> playerCar;
    float enemyDamageValue = 1;
    int gotStarCount = 0;
    sc::Vec3 carSaveMePosition{0, 0, 0};
    sc::Ref<sc::SceneObject> blastObj;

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

    // Level time for a level number (90 when outside 1..10: the component keeps its own value).
    static float levelTimeFor(int level, float fallback);
    static std::string formatTime(float seconds);
};

}  // namespace game
