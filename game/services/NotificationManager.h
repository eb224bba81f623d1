#pragma once
// Schedules the game's reminders on the local notification service each time it is created:
// it rebuilds the channel "channel_id" and schedules reminder i (1-based) `Delay` hours from
// now. The identifiers are fixed, so each start replaces the reminders of the previous one.
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace game {

struct Notification {
    std::string Message;
    int Delay = 0;  // hours from scheduling until it fires

    static void Reflect(sc::TypeBuilder<Notification>& t) {
        t.field("Message", &Notification::Message).field("Delay", &Notification::Delay);
    }
};

class NotificationManager : public sc::Component {
  public:
    static inline const std::string kChannelId = "channel_id";

    static void Reflect(sc::TypeBuilder<NotificationManager>& t);

    void Awake() override;

    void Notifcations();
    void SendNotification(const std::string& channel, int notificationID, const std::string& title,
                          const std::string& text, int time);

  private:
    static constexpr int kSecondsPerHour = 3600;

    std::string _gameName = "Test";
    std::vector<Notification> _notifications;
};

}  // namespace game
