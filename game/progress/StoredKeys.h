#pragma once
// The one home of every key the game keeps in the progress store, of the coin amounts it pays,
// and of the codes that say which rewarded video is pending. docs/stored-keys.md describes each
// key; a key's spelling is part of the players' saved files and never changes.
#include <array>
#include <string>

namespace game {

namespace StoredKeys {
inline const std::string kCoins = "STORECOINS";
inline const std::string kLifetimeScore = "LBScore";
inline const std::string kLevelsUnlock = "LEVELSUNLOCK";
inline const std::array<std::string, 5> kCarUnlock = {"c1", "c2", "c3", "c4", "c5"};
inline const std::string kSelectedCar = "SelectedCarIndex";
inline const std::string kHelpDone = "HelpDone";
inline const std::string kMusic = "mkey";
inline const std::string kSound = "skey";
inline const std::string kMusicVolume = "musicVolume";      // 0-100
inline const std::string kEffectsVolume = "effectsVolume";  // 0-100
inline const std::string kSessionCount = "sessioncount";
inline const std::string kRateClick = "Rateclick";
inline const std::string kIsRated = "IsRated";
inline const std::string kLastLaunch = "LastLaunchTime";
inline const std::string kLaunchClockWentBack = "LaunchClockWentBack";
inline const std::string kRatePromptShown = "RatePromptShown";
inline const std::string kEnemyKindsDestroyed = "EnemyKindsDestroyed";
// The level records ("record.<level>.<truck>.<field>") are spelt by LevelRecords::key, the
// awards ("award.<id>") by Awards::key.
}  // namespace StoredKeys

// Coins paid by the welcome bonuses, the rewarded videos and the level end.
namespace Rewards {
inline constexpr int kWelcomeCoins = 1000;
inline constexpr int kWelcomeBackCoins = 1500;
inline constexpr int kVideoCoins = 2500;
inline constexpr int kCoinsPerLevel = 1000;  // times the level number ...
inline constexpr int kMaxLevelCoins = 5000;  // ... up to this
}  // namespace Rewards

// The pending rewarded video (AdManager::rewardnum): what its completion pays and who pays it.
enum class RewardCode : int {
    None = 0,
    ResumeRun = 1,          // crash screen: the run goes on
    FailCoins = 2,          // level fail: kVideoCoins
    DoubleLevelReward = 3,  // level complete: the level's coins once more
    CompleteCoins = 4,      // level complete: kVideoCoins
    UnlockLevel = 5,        // level selection: the next level
    UnlockTruck = 6,        // garage: the truck shown
    GarageCoins = 7,        // garage: kVideoCoins
    GaragePopupCoins = 8,   // garage's extra-coins popup: kVideoCoins
    WelcomeBackCoins = 10,  // welcome-back popup: kVideoCoins, paid by the ad manager itself
};

constexpr int rewardNumber(RewardCode code) {
    return static_cast<int>(code);
}

}  // namespace game
