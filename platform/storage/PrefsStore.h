#pragma once
// One progress store: ints and strings under text keys, kept in an SQLite file.
// Every write is on disk when it returns. When the file cannot take it (read-only, disk full) the
// value is still kept in memory, so the running game stays consistent, and the log says that
// progress is not being saved. Reads are served from memory: the file is read once, at open.
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/storage/PrefsDatabase.h"
#include "platform/storage/PrefsValue.h"

namespace sc {

enum class OpenMode {
    ReadWrite,  // create or update the file; fall back to reading it, then to memory
    ReadOnly,   // read the file and never change anything on disk
};

class PrefsStore {
  public:
    // Opens or creates <dataDir>/progress.db, creating missing directories. Always gives a store:
    // a damaged file is moved aside and replaced by a fresh one, a file that cannot be written is
    // only read, and when nothing can be read the store lives in memory. status() says which.
    static std::unique_ptr<PrefsStore> open(const std::string& dataDir, OpenMode mode = OpenMode::ReadWrite);
    // A store that never touches the disk.
    static std::unique_ptr<PrefsStore> inMemory();
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    bool hasKey(std::string_view key) const;
    // def when the key is absent, holds a string, or holds a number beyond int.
    int getInt(std::string_view key, int def = 0) const;
    // def when the key is absent or holds a number.
    std::string getString(std::string_view key, std::string_view def = "") const;
    void setInt(std::string_view key, int value);
    void setString(std::string_view key, std::string_view value);
    void deleteKey(std::string_view key);
    // Stores change(v), v being the int under key as the file holds it now (def as getInt gives
    // it), read and written in one transaction: another process's change in between is never
    // overwritten, so two copies of the game adding coins both count. Gives the value stored,
    // which memory holds from then on. A store without a file, or a key whose last change the
    // file lacks, starts from the value in memory.
    int updateInt(std::string_view key, int def, const std::function<int(int)>& change);
    // updateInt for several keys at once: change gets the ints stored under `keys` (a key that
    // holds none is left out) and edits them; every entry it then holds is stored in one
    // transaction, so a kill leaves either all of them or none. Gives what was stored.
    PrefsInts updateInts(const std::vector<std::string>& keys, const std::function<void(PrefsInts&)>& change);
    // Every key, in byte order.
    std::vector<std::string> keys() const;

    // True when the store came from a file it cannot save to: changes live in memory only.
    bool readOnly() const { return readOnly_; }
    // One line for people: what happened at open (created, opened, moved aside, read-only, ...).
    std::string status() const { return status_; }
    // Not empty when the profile must not be played: the file can be opened only in a way that
    // would show old progress as all there is. Says what is wrong; the store is empty, in memory.
    const std::string& refusal() const { return refusal_; }
    // "ok", or what SQLite's full check of the file found; "ok" for a store without a file.
    std::string integrityCheck();
    // Writes the file as it is now to `file`, a new file (never replaced); false with error
    // saying why, also for a store without a file.
    bool copyTo(const std::filesystem::path& file, std::string& error) const;

  private:
    PrefsStore(std::unique_ptr<PrefsDatabase> database, PrefsValues values, bool readOnly, std::string file,
               std::string status);
    static std::unique_ptr<PrefsStore> inMemoryBecause(const std::string& file, const std::string& why);
    // A writable store, a store in memory when a damaged file cannot be replaced, or nullptr with
    // unwritable saying why the file can only be read.
    static std::unique_ptr<PrefsStore> openWritable(const std::string& dataDir,
                                                    const std::filesystem::path& path,
                                                    std::string& unwritable);
    // `requested`: the caller asked for reading only, so that is no fault worth an error line.
    static std::unique_ptr<PrefsStore> openReadable(const std::filesystem::path& path,
                                                    const std::string& unwritable, bool requested);
    void store(std::string_view key, PrefsValue value);
    void save(std::string_view key);
    std::vector<PrefsDatabase::Change> unsavedChanges() const;
    void savedAll();
    void saveFailed(const std::string& error);

    std::unique_ptr<PrefsDatabase> database_;
    PrefsValues values_;
    // Keys whose latest change the file does not hold yet; written with the next write that works.
    std::set<std::string, std::less<>> unsaved_;
    bool readOnly_;
    bool saveFailing_ = false;
    std::string file_;
    std::string status_;
    std::string refusal_;
};

}  // namespace sc
