/*
 * Keeps progress values in a map in memory and writes changes through to an SQLite file. open()
 * settles on a writable store, a read-only one or one without a file, and takes over the values
 * read at that point. The getters look only at that map. The setters change the map first and then
 * send every key the file is behind on, so a change that could not be written goes along with the
 * next one. updateInt and updateInts let the database read and write in one transaction instead,
 * and work from memory when that is not possible.
 */
#include "platform/storage/PrefsStore.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <filesystem>
#include <thread>

#include "platform/core/Log.h"
#include "platform/storage/MoveAside.h"
#include "platform/storage/PrefsDatabase.h"

namespace sc {

namespace {
constexpr const char* kFileName = "progress.db";
using Outcome = PrefsDatabase::Outcome;

// Another copy of the game creating or checkpointing the same file can hold it past SQLite's own
// wait (switching to write-ahead logging does not wait at all). Tries again for up to 5 s, so a
// file locked for good still gives up in bounded time.
constexpr auto kOpenPatience = std::chrono::seconds(5);
constexpr auto kOpenRetryDelay = std::chrono::milliseconds(40);

// Wording for the log line of a path that exists but is no regular file. The status asked for
// follows links, so a link shows up here as whatever it points to.
const char* kindOf(std::filesystem::file_type type) {
    switch (type) {
        case std::filesystem::file_type::directory:
            return "a folder";
        case std::filesystem::file_type::fifo:
            return "a FIFO";
        case std::filesystem::file_type::character:
            return "a character device";
        case std::filesystem::file_type::block:
            return "a block device";
        case std::filesystem::file_type::socket:
            return "a socket";
        default:
            return "something other than a file";
    }
}

// Tries at least once, and looks at the clock only between attempts, so the whole wait can run
// past the limit by one delay and one attempt. The result may still be busy; callers then see it
// as an outcome that is neither opened nor created. The steady clock keeps the limit right when
// the system time is changed.
PrefsDatabase::Opening openWhenFree(const std::filesystem::path& path) {
    const auto giveUp = std::chrono::steady_clock::now() + kOpenPatience;
    PrefsDatabase::Opening opening = PrefsDatabase::openWritable(path);
    while (opening.busy && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(kOpenRetryDelay);
        opening = PrefsDatabase::openWritable(path);
    }
    return opening;
}
}  // namespace

// A null database means a store without a file: save() then returns at once and values live only
// as long as the store.
PrefsStore::PrefsStore(std::unique_ptr<PrefsDatabase> database, PrefsValues values, bool readOnly,
                       std::string file, std::string status)
    : database_(std::move(database)),
      values_(std::move(values)),
      readOnly_(readOnly),
      file_(std::move(file)),
      status_(std::move(status)) {}

PrefsStore::~PrefsStore() = default;

// Not marked read-only although nothing is saved: no file was asked for, so readOnly() has no loss
// to report.
std::unique_ptr<PrefsStore> PrefsStore::inMemory() {
    return std::unique_ptr<PrefsStore>(new PrefsStore(nullptr, {}, false, {}, "in memory"));
}

// Marked read-only, unlike inMemory(), so that callers can tell that progress meant for a file
// will be lost.
std::unique_ptr<PrefsStore> PrefsStore::inMemoryBecause(const std::string& file, const std::string& why) {
    log::error("Progress file " + file + ": " + why + "; progress is kept in memory and will not be saved");
    return std::unique_ptr<PrefsStore>(
        new PrefsStore(nullptr, {}, true, file, "in memory only because " + why));
}

std::unique_ptr<PrefsStore> PrefsStore::open(const std::string& dataDir, OpenMode mode) {
    const std::filesystem::path path = std::filesystem::path(dataDir) / kFileName;
    // SQLite would open a FIFO and wait for ever, or read a device; none of them is touched.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        // SQLite keeps its log and shared memory in files beside the main one, so all three paths
        // are checked before any of them is opened.
        const std::filesystem::path part = path.string() + suffix;
        std::error_code ec;
        const std::filesystem::file_status found = std::filesystem::status(part, ec);
        // A missing file is the normal case for new progress. A path whose status cannot be read
        // is also let through, and the attempt to open it then reports the reason.
        if (ec || !std::filesystem::exists(found) || std::filesystem::is_regular_file(found)) continue;
        const std::string which = *suffix == '\0' ? "it" : part.string();
        return inMemoryBecause(path.string(), which + " is " + kindOf(found.type()) + ", not a regular file");
    }
    // This text stands only for ReadOnly mode. openWritable replaces it with the real reason each
    // time it returns nullptr.
    std::string unwritable = "it was opened read-only on request";
    if (mode == OpenMode::ReadWrite) {
        if (std::unique_ptr<PrefsStore> store = openWritable(dataDir, path, unwritable)) return store;
    }
    return openReadable(path, unwritable, mode == OpenMode::ReadOnly);
}

std::unique_ptr<PrefsStore> PrefsStore::openWritable(const std::string& dataDir,
                                                     const std::filesystem::path& path,
                                                     std::string& unwritable) {
    const std::string file = path.string();
    std::error_code ec;
    // "" means the working directory, which exists.
    if (!dataDir.empty()) std::filesystem::create_directories(dataDir, ec);
    // An existing directory sets no error, so the code is tested and not the returned bool, which
    // is false in that case too.
    if (ec) {
        unwritable = "its directory could not be created (" + ec.message() + ")";
        return nullptr;
    }
    PrefsDatabase::Opening opening = openWhenFree(path);
    std::string movedNote;
    if (opening.outcome == Outcome::Damaged) {
        std::string error;
        // The damaged file has to be gone from this path before the second attempt below, which
        // could otherwise only meet it again.
        std::filesystem::path aside = moveAside(path, asideStamp(), error);
        if (aside.empty()) {
            return inMemoryBecause(file, "it cannot be read (" + opening.detail +
                                             ") and could not be moved aside (" + error + ")");
        }
        log::error("Progress file " + file + " cannot be read (" + opening.detail + "); moved it aside to " +
                   aside.string() + " and started fresh progress");
        // Also serves as the sign that a file was moved. The final status then reads like "moved
        // the damaged file aside to A (why); created B".
        movedNote = "moved the damaged file aside to " + aside.string() + " (" + opening.detail + "); ";
        opening = openWhenFree(path);
    }
    if (opening.outcome == Outcome::Opened || opening.outcome == Outcome::Created) {
        std::string status =
            movedNote + (opening.outcome == Outcome::Created ? "created " : "opened ") + file;
        log::info("Progress: " + status);
        return std::unique_ptr<PrefsStore>(new PrefsStore(
            std::move(opening.database), std::move(opening.values), false, file, std::move(status)));
    }
    // The old file is no longer at this path, so there is nothing left for openReadable to show.
    // Returning nullptr here would send open() there in vain.
    if (!movedNote.empty())
        return inMemoryBecause(file, movedNote + "a fresh file failed too: " + opening.detail);
    unwritable = opening.detail;
    return nullptr;
}

// Ends in one of three ways: a refused store, a store in memory when reading fails as well, or a
// read-only store with the file's values.
std::unique_ptr<PrefsStore> PrefsStore::openReadable(const std::filesystem::path& path,
                                                     const std::string& unwritable, bool requested) {
    const std::string file = path.string();
    PrefsDatabase::Opening reading = PrefsDatabase::openReadOnly(path);
    // Tested before the outcome, so an unreadable log leads to a refusal and not to the plain
    // in-memory store below. The refused store is empty, and this is the only place that fills
    // refusal_.
    if (reading.logUnreadable) {
        auto refused = std::unique_ptr<PrefsStore>(
            new PrefsStore(nullptr, {}, true, file, "refused because " + reading.detail));
        refused->refusal_ = "Progress file " + file + ": " + reading.detail +
                            "; it is not opened without it, as that would show older progress (" +
                            (requested ? "reading only" : "it cannot be written: " + unwritable) + ")";
        return refused;
    }
    if (reading.outcome != Outcome::Opened) {
        return inMemoryBecause(file,
                               "it cannot be written (" + unwritable + ") nor read (" + reading.detail + ")");
    }
    // Reading only is a fault when the game wanted to save, not when its caller asked for it.
    // A write that failed on the disk (full, over a size limit, failing) is no read-only file.
    const bool diskFailed = unwritable.find("disk I/O error") != std::string::npos ||
                            unwritable.find("disk is full") != std::string::npos;
    if (requested)
        log::info("Progress: opened " + file + " read-only");
    else if (diskFailed)
        log::error("Progress file " + file + " cannot be written (" + unwritable +
                   "; the disk may be full or failing): it is only read, and progress will not be saved");
    else
        log::error("Progress file " + file + " is read-only (" + unwritable +
                   "): progress will not be saved");
    return std::unique_ptr<PrefsStore>(new PrefsStore(std::move(reading.database), std::move(reading.values),
                                                      true, file,
                                                      "read-only because " + unwritable + ": " + file));
}

// Also true for a value of a kind this build does not know, for which both getters give their
// default.
bool PrefsStore::hasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

int PrefsStore::getInt(std::string_view key, int def) const {
    auto it = values_.find(key);
    if (it == values_.end() || it->second.kind != PrefsKind::Int) return def;
    // Checked before narrowing: 3000000000 would otherwise come out as -1294967296 and not as def.
    const std::int64_t number = it->second.number;
    return number < INT_MIN || number > INT_MAX ? def : static_cast<int>(number);
}

std::string PrefsStore::getString(std::string_view key, std::string_view def) const {
    auto it = values_.find(key);
    if (it == values_.end() || it->second.kind != PrefsKind::String) return std::string(def);
    return it->second.text;
}

void PrefsStore::setInt(std::string_view key, int value) {
    store(key, PrefsValue{PrefsKind::Int, value, {}});
}

void PrefsStore::setString(std::string_view key, std::string_view value) {
    store(key, PrefsValue{PrefsKind::String, 0, std::string(value)});
}

void PrefsStore::deleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    // Erasing comes before save(), because a key in unsaved_ without a value in the map is what
    // marks a deletion. An absent key returned above and causes no write.
    values_.erase(it);
    save(key);
}

std::vector<std::string> PrefsStore::keys() const {
    std::vector<std::string> result;
    result.reserve(values_.size());
    for (const auto& entry : values_)
        result.push_back(entry.first);
    return result;
}

std::string PrefsStore::integrityCheck() {
    return database_ ? database_->integrityCheck() : "ok";
}

bool PrefsStore::copyTo(const std::filesystem::path& file, std::string& error) const {
    if (!database_) {
        error = "the store has no file";
        return false;
    }
    return database_->copyTo(file, error);
}

// Shared end of both setters. A key that exists may change its kind here, as the whole value is
// replaced.
void PrefsStore::store(std::string_view key, PrefsValue value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
    } else {
        it->second = std::move(value);
    }
    save(key);
}

void PrefsStore::save(std::string_view key) {
    if (!database_ || readOnly_) return;
    // Noted before the write so that unsavedChanges() includes it. If "coins" fails to save and
    // "level" is set next, that second write carries both. A key changed several times is listed
    // once and goes out with its latest value.
    unsaved_.emplace(key);
    std::string error;
    if (database_->write(unsavedChanges(), error)) {
        savedAll();
    } else {
        saveFailed(error);
    }
}

int PrefsStore::updateInt(std::string_view key, int def, const std::function<int(int)>& change) {
    // A key the file is behind on must start from memory. With 15 in memory and an older 10 in the
    // file, adding 5 to the file's number would give 15 and lose the earlier gain; from memory it
    // gives 20.
    if (!database_ || readOnly_ || unsaved_.find(key) != unsaved_.end()) {
        const int value = change(getInt(key, def));
        setInt(key, value);
        return value;
    }
    int stored = 0;
    std::string error;
    if (database_->update(key, def, change, unsavedChanges(), stored, error)) {
        // Memory takes the number the transaction stored, which may build on another process's
        // change that this store had not seen.
        values_.insert_or_assign(std::string(key), PrefsValue{PrefsKind::Int, stored, {}});
        savedAll();
        return stored;
    }
    // The failed update may already have called change, so change should do nothing but compute
    // its result. The key is then noted by hand, since setInt would try another write right after
    // the failed one.
    const int value = change(getInt(key, def));
    values_.insert_or_assign(std::string(key), PrefsValue{PrefsKind::Int, value, {}});
    unsaved_.emplace(key);
    saveFailed(error);
    return value;
}

PrefsInts PrefsStore::updateInts(const std::vector<std::string>& keys,
                                 const std::function<void(PrefsInts&)>& change) {
    // A single key that the file is behind on moves the whole group to memory, so change never
    // sees a mix of both sources.
    const bool fromFile =
        database_ && !readOnly_ && std::none_of(keys.begin(), keys.end(), [this](const std::string& key) {
            return unsaved_.find(key) != unsaved_.end();
        });
    PrefsInts values;
    std::string error;
    if (fromFile && database_->updateInts(keys, change, unsavedChanges(), values, error)) {
        for (const auto& [key, value] : values)
            values_.insert_or_assign(key, PrefsValue{PrefsKind::Int, value, {}});
        savedAll();
        return values;
    }
    // From memory: no file, a file that cannot be written, or a key the file is behind on.
    values.clear();
    // Starts from an empty map, since the failed attempt may have left entries in it. Strings,
    // unknown kinds and numbers beyond int are left out, so change sees those keys as absent.
    for (const std::string& key : keys) {
        auto it = values_.find(key);
        if (it == values_.end() || it->second.kind != PrefsKind::Int) continue;
        if (it->second.number >= INT_MIN && it->second.number <= INT_MAX)
            values[key] = static_cast<int>(it->second.number);
    }
    change(values);
    // Stores what change left in the map, including entries it did not touch or added itself. An
    // entry it removed is not deleted from the store; the old value stays.
    for (const auto& [key, value] : values) {
        values_.insert_or_assign(key, PrefsValue{PrefsKind::Int, value, {}});
        if (database_ && !readOnly_) unsaved_.insert(key);
    }
    if (!database_ || readOnly_) return values;
    // Here fromFile means the transaction was tried and failed, so it is only reported. Otherwise
    // nothing has been written yet, and this write also brings the file up to date on the lagging
    // keys.
    if (fromFile) {
        saveFailed(error);
    } else if (database_->write(unsavedChanges(), error)) {
        savedAll();
    } else {
        saveFailed(error);
    }
    return values;
}

// Pairs each listed key with the address of its value, or with nullptr when the key was deleted.
// The addresses point into values_, so the result must be used before the map changes.
std::vector<PrefsDatabase::Change> PrefsStore::unsavedChanges() const {
    std::vector<PrefsDatabase::Change> changes;
    changes.reserve(unsaved_.size());
    for (const std::string& name : unsaved_) {
        auto it = values_.find(name);
        changes.emplace_back(name, it == values_.end() ? nullptr : &it->second);
    }
    return changes;
}

// Call only after a write that was given all of unsavedChanges(), because the whole list is
// dropped here.
void PrefsStore::savedAll() {
    unsaved_.clear();
    if (saveFailing_) log::info("Progress is being saved to " + file_ + " again");
    saveFailing_ = false;
}

// Logs the first failure of a run only: ten failed saves in a row give one error line, and the
// next success gives one line that saving works again. unsaved_ is left as it is for the next try.
void PrefsStore::saveFailed(const std::string& error) {
    if (!saveFailing_) {
        log::error("Could not save progress to " + file_ + " (" + error +
                   "); changes are kept in memory and saved with the next write that succeeds");
    }
    saveFailing_ = true;
}

}  // namespace sc
