/*
 * Turns the reflected list of messages and delays into scheduled notifications as soon as the
 * component awakes. Notifcations prepares the channel first, then hands each row to
 * SendNotification, which converts hours to seconds. It is also a bound operation, so a scene can
 * trigger the same rescheduling again.
 */
#include "game/services/NotificationManager.h"

#include "platform/notify/NotificationService.h"

namespace game {

void NotificationManager::Reflect(sc::TypeBuilder<NotificationManager>& t) {
    t.field("_gameName", &NotificationManager::_gameName)
        .field("_notifications", &NotificationManager::_notifications)
        .op("Notifcations", &NotificationManager::Notifcations);
}

void NotificationManager::Awake() {
    Notifcations();
}

void NotificationManager::Notifcations() {
    sc::NotificationService::deleteChannel(kChannelId);
    sc::NotificationService::registerChannel({.id = kChannelId,
                                              .name = "Default Channel",
                                              .description = "Generic notifications",
                                              .importance = sc::NotificationImportance::High});
    for (std::size_t i = 0; i < _notifications.size(); ++i) {
        const Notification& n = _notifications[i];
        // The id comes from the row's position: row 0 gets id 1. Reordering the list therefore
        // changes which reminder an id stands for.
        SendNotification(kChannelId, static_cast<int>(i) + 1, _gameName, n.Message, n.Delay);
    }
}

void NotificationManager::SendNotification(const std::string& channel, int notificationID,
                                           const std::string& title, const std::string& text, int time) {
    sc::ScheduledNotification notification{
        .id = notificationID, .channel = channel, .title = title, .text = text};
    // Widened before multiplying, because a delay of 600000 hours is 2160000000 seconds, more than
    // a 32-bit int holds.
    sc::NotificationService::scheduleIn(std::move(notification),
                                        static_cast<std::int64_t>(time) * kSecondsPerHour);
}

}  // namespace game
