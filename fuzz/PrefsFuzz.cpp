// Sequences of set, get, delete, reopen and the game's repair of out-of-range values with hostile
// keys and values (empty, NUL bytes, quotes, invalid UTF-8), against a store in memory or a real
// file. Every answer is checked against a plain map; the file must give back exactly what was
// stored after every reopen. After a repair every progress key the game knows is a number in its
// range, everything else is as it was, and the copy kept beside the file holds the values before.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "game/progress/ProgressRepair.h"
#include "game/services/LaunchClock.h"
#include "platform/core/Log.h"
#include "platform/storage/PrefsStore.h"

namespace {

using Model = std::map<std::string, std::variant<int, std::string>>;

// Reads the fuzz input front to back; past the end every read gives zeros.
class Reader {
  public:
    Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool done() const { return at_ >= size_; }
    std::uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
    int number() {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v = (v << 8) | byte();
        int out = 0;
        std::memcpy(&out, &v, sizeof out);
        return out;
    }
    std::string text() {
        const std::size_t length = byte() % 48;
        std::string out;
        while (out.size() < length && !done())
            out.push_back(static_cast<char>(byte()));
        return out;
    }

  private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

void expect(bool holds) {
    if (!holds) std::abort();
}

void checkAll(const sc::PrefsStore& store, const Model& model) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : model) {
        keys.push_back(key);
        expect(store.hasKey(key));
        if (const int* i = std::get_if<int>(&value)) {
            expect(store.getInt(key, ~*i) == *i);
            expect(store.getString(key, "def") == "def");
        } else {
            expect(store.getString(key, "def") == std::get<std::string>(value));
            expect(store.getInt(key, -5) == -5);
        }
    }
    expect(store.keys() == keys);
}

// A folder in memory where the system has one, so durable writes cost no disk flush.
std::string scratchDir() {
    std::string pattern = (std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp");
    pattern += "/sc-fuzz-prefs-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    return pattern;
}

const game::ProgressRepair::Rule* ruleFor(const std::string& key) {
    for (const game::ProgressRepair::Rule& rule : game::ProgressRepair::rules())
        if (rule.key == key) return &rule;
    return nullptr;
}

// Runs the repair and checks it against the model, which then takes the store's new values.
void repair(sc::PrefsStore& store, Model& model, const std::string& dir) {
    // A store in memory has no file to copy first, so the repair must leave its values alone.
    const bool onDisk = store.status() != "in memory";
    std::filesystem::create_directories(dir);
    std::set<std::string> copiesBefore;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        copiesBefore.insert(entry.path().filename().string());
    const Model before = model;
    const bool changed = !game::ProgressRepair::run(store, dir).empty();
    bool anyOutOfRange = false;
    for (auto& [key, value] : model) {
        const game::ProgressRepair::Rule* rule = ruleFor(key);
        const int* number = std::get_if<int>(&value);
        const bool inRange = number && rule && *number >= rule->lowest && *number <= rule->highest;
        if (!rule || inRange) continue;
        anyOutOfRange = true;
        if (!onDisk) continue;
        const int now = store.getInt(key, rule->lowest - 1);
        expect(now >= rule->lowest && now <= rule->highest);
        value = now;
    }
    // A launch time written as a number outside 1970..9999 is removed; other text stays.
    if (auto it = model.find(game::LaunchClock::kLastLaunchKey); it != model.end()) {
        const std::string* text = std::get_if<std::string>(&it->second);
        std::string_view digits = text ? std::string_view(*text) : std::string_view();
        if (digits.starts_with('-')) digits.remove_prefix(1);
        const bool numberText =
            !digits.empty() && digits.find_first_not_of("0123456789") == std::string_view::npos;
        std::int64_t time = 0;
        if (numberText && !game::LaunchClock::parseTime(*text, time)) {
            anyOutOfRange = true;
            if (onDisk) model.erase(it);
        }
    }
    expect(changed == anyOutOfRange);
    checkAll(store, model);
    std::vector<std::string> copies;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (!copiesBefore.count(name) && name.starts_with("progress-before-repair-")) copies.push_back(name);
    }
    expect(copies.size() == (anyOutOfRange && onDisk ? 1u : 0u));
    if (copies.empty()) return;
    // The copy, seen through a folder of its own, holds the values before the repair.
    const std::string view = dir + "-view";
    std::filesystem::remove_all(view);
    std::filesystem::create_directories(view);
    std::filesystem::copy_file(dir + "/" + copies.front(), view + "/progress.db");
    checkAll(*sc::PrefsStore::open(view, sc::OpenMode::ReadOnly), before);
    std::filesystem::remove_all(view);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    sc::log::setLevel(sc::LogLevel::Off);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string dir = scratchDir() + "/data";
    Reader in(data, size);
    const bool onDisk = in.byte() & 1;
    std::filesystem::remove_all(dir);
    auto open = [&] { return onDisk ? sc::PrefsStore::open(dir) : sc::PrefsStore::inMemory(); };
    std::unique_ptr<sc::PrefsStore> store = open();
    expect(!store->readOnly());
    Model model;
    while (!in.done()) {
        const std::uint8_t op = in.byte() % 7;
        const std::string key = in.text();
        switch (op) {
            case 0: {
                const int v = in.number();
                store->setInt(key, v);
                model[key] = v;
                break;
            }
            case 1: {
                const std::string v = in.text();
                store->setString(key, v);
                model[key] = v;
                break;
            }
            case 2:
                store->deleteKey(key);
                model.erase(key);
                break;
            case 3:
                expect(store->hasKey(key) == model.count(key) > 0);
                break;
            case 4:
                if (onDisk) {
                    store.reset();
                    store = open();
                    expect(store->status().rfind("opened ", 0) == 0);
                }
                break;
            case 5:
                checkAll(*store, model);
                break;
            default:
                repair(*store, model, dir);
        }
    }
    checkAll(*store, model);
    if (onDisk) {
        store.reset();
        checkAll(*open(), model);
    }
    return 0;
}
