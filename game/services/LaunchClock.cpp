#include "game/services/LaunchClock.h"

#include <charconv>

#include "platform/notify/NotificationService.h"
#include "platform/storage/Prefs.h"

namespace game {

void LaunchClock::recordLaunch() {
    const std::int64_t now = sc::NotificationService::now();
    const std::string stored = sc::Prefs::GetString(kLastLaunchKey, "");
    std::int64_t previous = 0;
    const auto [end, error] = std::from_chars(stored.data(), stored.data() + stored.size(), previous);
    const bool known = !stored.empty() && error == std::errc() && end == stored.data() + stored.size();
    welcomeBack = known && now - previous >= kWelcomeBackSeconds;
    sc::Prefs::SetString(kLastLaunchKey, std::to_string(now));
}

void LaunchClock::resetClassState() {
    welcomeBack = false;
}

}  // namespace game
