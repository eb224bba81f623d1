/*
 * Checks a table of integer keys against their ranges, and one launch time kept as text, and puts
 * right what falls outside. run works in two passes: it first collects the changes without
 * touching the store, then has the file copied, and only then writes. That order lets the copy
 * hold the old values and lets a failed copy end the run with nothing changed. A key that is not
 * in the store is skipped, so no defaults are written.
 */
#include "game/progress/ProgressRepair.h"

#include <climits>
#include <cstdint>
#include <string_view>
#include <system_error>

#include "game/progress/StoreManager.h"
#include "game/progress/StoredKeys.h"
#include "game/progress/StoredTime.h"
#include "platform/core/Log.h"
#include "platform/storage/PrefsStore.h"

namespace game {

namespace {

// A string no stored text equals: tells a stored number from a stored string.
constexpr std::string_view kNoText = "\x01\x02";

// What the key holds, for the log line.
std::string describe(const sc::PrefsStore& store, const std::string& key, bool& isInt, int& value) {
    // The fallback comes back only when the key holds no text, so any other result, even an empty
    // one, is a stored string.
    const std::string text = store.getString(key, kNoText);
    if (text != kNoText) {
        isInt = false;
        return "the text \"" + text + "\"";
    }
    // INT_MIN alone could be either the stored value or the fallback, so a second read with the
    // opposite fallback decides: a stored INT_MIN comes back both times, while a number beyond int
    // gives INT_MAX the second time.
    value = store.getInt(key, INT_MIN);
    isInt = value != INT_MIN || store.getInt(key, INT_MAX) == INT_MIN;
    return isInt ? std::to_string(value) : "a number beyond int";
}

int corrected(const ProgressRepair::Rule& rule, bool isInt, int value) {
    if (!isInt) return rule.replacement;
    switch (rule.fix) {
        case ProgressRepair::Fix::Clamp:
            // run passes only numbers outside the range, so one that is not below the lowest must
            // be above the highest: for 0..100, -5 becomes 0 and 250 becomes 100.
            return value < rule.lowest ? rule.lowest : rule.highest;
        case ProgressRepair::Fix::Flag:
            return value != 0 ? 1 : 0;
        case ProgressRepair::Fix::Reset:
            break;
    }
    return rule.replacement;
}

// A whole number written out ("-12", "99999999999999999999"), as opposed to other text.
bool isNumberText(std::string_view text) {
    // At most one minus sign is taken off, so "-" alone leaves nothing and does not count as a
    // number, and neither does "--5".
    if (text.starts_with('-')) text.remove_prefix(1);
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// <dataDir>/progress-before-repair-N.db with the first N not taken.
std::filesystem::path copyName(const std::filesystem::path& dataDir) {
    for (int n = 1;; ++n) {
        std::filesystem::path candidate = dataDir / ("progress-before-repair-" + std::to_string(n) + ".db");
        std::error_code ec;
        // The overload with an error code reports trouble without throwing; a check that fails
        // gives false and ends the search with this name.
        if (!std::filesystem::exists(candidate, ec)) return candidate;
    }
}

}  // namespace

const std::vector<ProgressRepair::Rule>& ProgressRepair::rules() {
    using enum Fix;
    // Built on the first call and not changed afterwards, which run relies on when it keeps
    // pointers to the entries.
    static const std::vector<Rule> all = [] {
        std::vector<Rule> r = {
            {StoreManager::KEY_COINS, 0, INT_MAX, 0, Clamp},
            {StoreManager::LB_Score, 0, INT_MAX, 0, Clamp},
            // 1: only the first level open; one past the last: every level finished.
            {StoreManager::LevelsUnlock, 1, StoreManager::totalLevels + 1, 1, Clamp},
            {StoredKeys::kSelectedCar, 0, static_cast<int>(StoreManager::CarUnlock.size()) - 1, 0, Reset},
            {StoredKeys::kHelpDone, 0, 1, 0, Flag},
            // SETTINGUTILS's music and sound keys: only 1 reads as on, so anything else stays off.
            {StoredKeys::kMusic, 0, 1, 0, Reset},
            {StoredKeys::kSound, 0, 1, 0, Reset},
            // The volume sliders' percent; the game reads anything outside as the nearer end.
            {StoredKeys::kMusicVolume, 0, 100, 100, Clamp},
            {StoredKeys::kEffectsVolume, 0, 100, 100, Clamp},
            // Counted up by one each launch: far below the end of int.
            {StoredKeys::kSessionCount, 0, 1'000'000'000, 0, Clamp},
            {StoredKeys::kRateClick, 0, 1, 0, Flag},
            {StoredKeys::kRatePromptShown, 0, 1, 0, Flag},
        };
        // Each truck's unlock key gets the same 0 or 1 rule, so a truck added to CarUnlock is
        // covered here without another line.
        for (const std::string& car : StoreManager::CarUnlock)
            r.push_back({car, 0, 1, 0, Flag});
        return r;
    }();
    return all;
}

std::vector<std::string> ProgressRepair::run(sc::PrefsStore& store, const std::filesystem::path& dataDir) {
    struct Change {
        const Rule* rule;
        std::string was;
        int now;
    };
    std::vector<Change> changes;
    for (const Rule& rule : rules()) {
        if (!store.hasKey(rule.key)) continue;
        bool isInt = false;
        int value = 0;
        std::string was = describe(store, rule.key, isInt, value);
        // Text goes on to be corrected even when it spells a number in range: "5" stored as text
        // becomes the rule's replacement.
        if (isInt && value >= rule.lowest && value <= rule.highest) continue;
        changes.push_back({&rule, std::move(was), corrected(rule, isInt, value)});
    }
    // A launch time outside the calendar: other text already reads as no launch and stays.
    const std::string launch = store.getString(StoredKeys::kLastLaunch, kNoText);
    std::int64_t launchTime = 0;
    // Only whole numbers that parse turns down are dropped: "-5" and "253402300800" go,
    // "yesterday" stays, and so does a valid time. A missing key gives kNoText and is passed over.
    const bool dropLaunch =
        launch != kNoText && isNumberText(launch) && !StoredTime::parse(launch, launchTime);
    const std::size_t count = changes.size() + (dropLaunch ? 1 : 0);
    std::vector<std::string> lines;
    if (count == 0) return lines;

    std::string kept;
    if (store.readOnly()) {
        kept = "in this run only; the read-only file keeps its values";
    } else {
        const std::filesystem::path copy = copyName(dataDir);
        std::string error;
        if (!store.copyTo(copy, error)) {
            lines.push_back("progress: " + std::to_string(count) +
                            " stored values are out of range and stay as they are: the file could not be "
                            "copied first (" +
                            error + ")");
            sc::log::error(lines.back());
            return lines;
        }
        kept = "the file as it was is kept as " + copy.string();
    }
    for (const Change& c : changes) {
        // This runs for a read-only store as well, where no copy was made.
        store.setInt(c.rule->key, c.now);
        lines.push_back("progress: \"" + c.rule->key + "\" held " + c.was + ", outside " +
                        std::to_string(c.rule->lowest) + ".." + std::to_string(c.rule->highest) + ": now " +
                        std::to_string(c.now));
        sc::log::info(lines.back());
    }
    if (dropLaunch) {
        store.deleteKey(StoredKeys::kLastLaunch);
        lines.push_back("progress: \"" + StoredKeys::kLastLaunch + "\" held \"" + launch +
                        "\", not a time from " + std::to_string(StoredTime::kEarliest) + " to " +
                        std::to_string(StoredTime::kLatest) + ": removed (read as no launch before)");
        sc::log::info(lines.back());
    }
    // The summary comes last, so a run that made changes returns count + 1 lines.
    lines.push_back("progress: " + std::to_string(count) + " values corrected; " + kept);
    sc::log::info(lines.back());
    return lines;
}

}  // namespace game
