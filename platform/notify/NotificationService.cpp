/*
 * Keeps channels in memory and the schedule as encoded text in Prefs. Scheduling, cancelling and
 * checkDue load the whole list, edit it and store it back, so nothing of the schedule is cached
 * between calls. A channel must be registered before a notification is scheduled on it, but is not
 * looked up again when the notification falls due. checkDue stores the remaining schedule before
 * it returns the due entries, so a caller that drops them does not get them again for that time.
 */
#include "platform/notify/NotificationService.h"

#include <algorithm>
#include <ctime>

#include "platform/core/Log.h"
#include "platform/notify/ScheduleCodec.h"
#include "platform/storage/Prefs.h"

namespace sc {

namespace {
void sortByFireTime(std::vector<ScheduledNotification>& schedule) {
    // std::sort is not stable, so the id decides between equal times and the order does not depend
    // on how the store held them.
    std::sort(schedule.begin(), schedule.end(), [](const auto& a, const auto& b) {
        return a.fireTime != b.fireTime ? a.fireTime < b.fireTime : a.id < b.id;
    });
}

// Local time, as the player's clock shows it, with the zone's abbreviation.
std::string formatTime(std::int64_t seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm parts{};
    localtime_r(&t, &parts);
    char text[64];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S %Z", &parts);
    return text;
}

// "1d 2h 3m 4s", leaving out the parts that are zero; "0s" for nothing.
std::string formatSpan(std::int64_t seconds) {
    std::string out;
    // Largest unit first, as each one leaves its remainder to the next: 90061 gives 1d, then 3661
    // gives 1h, then 61 gives 1m and 1s.
    const std::pair<std::int64_t, const char*> units[] = {{86400, "d"}, {3600, "h"}, {60, "m"}, {1, "s"}};
    for (const auto& [length, suffix] : units) {
        const std::int64_t count = seconds / length;
        seconds %= length;
        if (count == 0) continue;
        if (!out.empty()) out += ' ';
        out += std::to_string(count) + suffix;
    }
    return out.empty() ? "0s" : out;
}

// Titles and texts may hold line breaks; a listing keeps one notification per line.
std::string oneLine(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '\n')
            out += "\\n";
        else if (c == '\r' || c == '\t')
            out += ' ';
        else
            out += c;
    }
    return out;
}
}  // namespace

void NotificationService::registerChannel(NotificationChannel channel) {
    for (NotificationChannel& c : channels_) {
        if (c.id == channel.id) {
            // Replacing in place keeps ids unique, so findChannel can stop at its first match, and
            // the channel keeps its position in the list.
            c = std::move(channel);
            return;
        }
    }
    channels_.push_back(std::move(channel));
}

void NotificationService::deleteChannel(std::string_view id) {
    std::erase_if(channels_, [&](const NotificationChannel& c) { return c.id == id; });
}

std::optional<NotificationChannel> NotificationService::findChannel(std::string_view id) {
    for (const NotificationChannel& c : channels_) {
        if (c.id == id) return c;
    }
    return std::nullopt;
}

std::vector<NotificationChannel> NotificationService::channels() {
    return channels_;
}

bool NotificationService::schedule(ScheduledNotification notification) {
    const std::string which = "notification " + std::to_string(notification.id);
    if (!findChannel(notification.channel)) {
        log::error(which + " not scheduled: channel \"" + notification.channel + "\" is not registered");
        return false;
    }
    // The checks come before load(), so a refused notification leaves the store untouched;
    // checkDue relies on these bounds in its arithmetic.
    if (!ScheduleCodec::inRange(notification.fireTime)) {
        log::error(which + " not scheduled: its fire time is before 1970 or after 9999");
        return false;
    }
    if (!ScheduleCodec::inRange(notification.repeatSeconds)) {
        log::error(which + " not scheduled: its repeat interval is negative or too long");
        return false;
    }
    std::vector<ScheduledNotification> all = load();
    // Erasing before the append leaves one entry per id: scheduling id 7 twice keeps only the
    // later one.
    std::erase_if(all, [&](const ScheduledNotification& n) { return n.id == notification.id; });
    all.push_back(std::move(notification));
    store(all);
    return true;
}

bool NotificationService::scheduleIn(ScheduledNotification notification, std::int64_t secondsFromNow) {
    std::int64_t fireTime = 0;
    // An overflowing sum is out of range either way; let schedule() say so.
    if (__builtin_add_overflow(now(), secondsFromNow, &fireTime)) fireTime = -1;
    notification.fireTime = fireTime;
    return schedule(std::move(notification));
}

bool NotificationService::cancel(int id) {
    std::vector<ScheduledNotification> all = load();
    if (std::erase_if(all, [&](const ScheduledNotification& n) { return n.id == id; }) == 0) return false;
    store(all);
    return true;
}

void NotificationService::cancelAll() {
    // The old value is not read first, so even an undecodable one is dropped without a copy under
    // kDamagedKey.
    store({});
}

std::vector<ScheduledNotification> NotificationService::pending() {
    std::vector<ScheduledNotification> all = load();
    sortByFireTime(all);
    return all;
}

std::vector<ScheduledNotification> NotificationService::checkDue(std::int64_t now) {
    // Capping the caller's time keeps the repeat arithmetic below within range, however large the
    // value passed in.
    now = std::min(now, ScheduleCodec::kLatestTime);
    std::vector<ScheduledNotification> all = load();
    std::vector<ScheduledNotification> due;
    std::vector<ScheduledNotification> kept;
    for (ScheduledNotification& n : all) {
        if (n.fireTime > now) {
            kept.push_back(std::move(n));
            continue;
        }
        // Copied before the fire time moves on, so the caller sees the time it was due. A
        // notification without a repeat goes no further and thereby leaves the schedule.
        due.push_back(n);
        // The next time is strictly after now, on the original rhythm: fire time 100, repeat 60
        // and now 220 give (120 / 60 + 1) * 60 = 180, so 280 and not 220.
        if (n.repeatSeconds > 0) {
            // Both terms stay below kLatestTime, so the sum cannot overflow.
            n.fireTime += ((now - n.fireTime) / n.repeatSeconds + 1) * n.repeatSeconds;
            // A next repeat beyond the latest time ends the series; the current one is still
            // returned.
            if (n.fireTime <= ScheduleCodec::kLatestTime) kept.push_back(std::move(n));
        }
    }
    // With nothing due, kept equals what was loaded, so frequent checks cost no write.
    if (due.empty()) return due;
    store(kept);
    sortByFireTime(due);
    return due;
}

std::vector<std::string> NotificationService::listLines(std::int64_t now) {
    const std::vector<ScheduledNotification> all = pending();
    if (all.empty()) return {"no notifications scheduled"};
    std::vector<std::string> lines;
    for (const ScheduledNotification& n : all) {
        std::string line =
            "#" + std::to_string(n.id) + " on " + oneLine(n.channel) + " at " + formatTime(n.fireTime);
        line += n.fireTime > now ? " (in " + formatSpan(n.fireTime - now) + ")" : " (due)";
        if (n.repeatSeconds > 0) line += ", every " + formatSpan(n.repeatSeconds);
        line += ": " + oneLine(n.title) + " — " + oneLine(n.text);
        lines.push_back(std::move(line));
    }
    return lines;
}

void NotificationService::setClock(WallClock clock) {
    clock_ = std::move(clock);
}

std::int64_t NotificationService::now() {
    return clock_ ? clock_() : static_cast<std::int64_t>(std::time(nullptr));
}

void NotificationService::reset() {
    channels_.clear();
    clock_ = nullptr;
}

std::vector<ScheduledNotification> NotificationService::load() {
    // A number under the key reads as this default, which no text value can be mistaken for.
    constexpr std::string_view kNotText{"\0", 1};
    // A missing key is an ordinary empty schedule, so it leaves before the damage handling, which
    // logs and writes to the store.
    if (!Prefs::HasKey(kScheduleKey)) return {};
    const std::string text = Prefs::GetString(kScheduleKey, kNotText);
    std::vector<ScheduledNotification> schedule;
    std::string error = "the value is a number, not text";
    if (text != kNotText && ScheduleCodec::decode(text, schedule, error)) return schedule;
    log::error("notification schedule is damaged (" + error +
               "); starting with an empty schedule, the old value is kept under " + std::string(kDamagedKey));
    if (text == kNotText)
        Prefs::SetInt(kDamagedKey, Prefs::GetInt(kScheduleKey));
    else
        Prefs::SetString(kDamagedKey, text);
    // Deleted only after the copy is written. With the key gone, the next load() returns at its
    // first check, so the damage is logged once and not on every call.
    Prefs::DeleteKey(kScheduleKey);
    return {};
}

void NotificationService::store(const std::vector<ScheduledNotification>& schedule) {
    // An empty schedule is stored as no key at all, which load() reads back as an empty list
    // without decoding.
    if (schedule.empty())
        Prefs::DeleteKey(kScheduleKey);
    else
        Prefs::SetString(kScheduleKey, ScheduleCodec::encode(schedule));
}

}  // namespace sc
