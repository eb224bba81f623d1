#pragma once
// A channel groups notifications of one kind and says how insistent they may be.
#include <string>

namespace sc {

enum class NotificationImportance { None = 0, Min = 1, Low = 2, Default = 3, High = 4 };

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    NotificationImportance importance = NotificationImportance::Default;
};

}  // namespace sc
