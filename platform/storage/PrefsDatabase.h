#pragma once
// The SQLite file behind a PrefsStore: opens it with the checks that decide whether it can be
// trusted, loads every row, and writes changes in durable transactions. Only PrefsStore uses it.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/storage/PrefsValue.h"

struct sqlite3;

namespace sc {

class SqlStatement;

class PrefsDatabase {
  public:
    enum class Outcome {
        Opened,       // an existing progress database, checked and loaded
        Created,      // a new, empty progress database
        Damaged,      // not a database, fails its check or has another layout: move it aside
        Unavailable,  // cannot be opened this way (permissions, missing, locked, I/O): leave it be
        Newer,        // a later schema version: this build may read it but must not write it
    };
    struct Opening {
        Outcome outcome = Outcome::Unavailable;
        std::string detail;  // why, for the log, when neither opened nor created
        bool busy = false;   // another connection held the file too long: worth trying again
        // The write-ahead log holds values that cannot be read: the file alone would show old
        // progress as if it were all (detail says which file and which permission).
        bool logUnreadable = false;
        std::unique_ptr<PrefsDatabase> database;
        PrefsValues values;
    };
    // A key with its new value, or with no value to delete it.
    using Change = std::pair<std::string_view, const PrefsValue*>;

    static Opening openWritable(const std::filesystem::path& file);
    // Never creates or changes anything; a database of a newer version is read too.
    static Opening openReadOnly(const std::filesystem::path& file);
    ~PrefsDatabase();
    PrefsDatabase(const PrefsDatabase&) = delete;
    PrefsDatabase& operator=(const PrefsDatabase&) = delete;

    // All changes in one transaction, on disk when this returns true. On false none of them was
    // stored and error says why.
    bool write(const std::vector<Change>& changes, std::string& error);
    // Reads the int stored under key (def when absent, a string, or beyond int), stores
    // change(it) with `others` in one immediate transaction and gives the stored value in result.
    // Another process's write to key between the read and the write cannot happen, so concurrent
    // changes add up. On false nothing was stored and error says why.
    bool update(std::string_view key, int def, const std::function<int(int)>& change,
                const std::vector<Change>& others, int& result, std::string& error);
    // The same for several keys: values gets the ints the file holds under `keys` (a key that is
    // absent, a string or beyond int is left out), change edits it, and every entry it then holds
    // is stored with `others` in the one transaction.
    bool updateInts(const std::vector<std::string>& keys, const std::function<void(PrefsInts&)>& change,
                    const std::vector<Change>& others, PrefsInts& values, std::string& error);
    // "ok", or what SQLite's full check found.
    std::string integrityCheck();
    // A consistent copy of the database (write-ahead log included) in a new file; never replaces
    // an existing one. Written as <file>.partial and given its name only when whole and synced,
    // so a copy killed half-way never looks like one. On false error says why.
    bool copyTo(const std::filesystem::path& file, std::string& error);

  private:
    enum class Layout { Empty, Current, Newer };

    explicit PrefsDatabase(sqlite3* db);
    static std::unique_ptr<PrefsDatabase> connect(const std::string& name, int flags, Opening& opening);
    static std::unique_ptr<PrefsDatabase> openForReading(const std::string& name, int flags,
                                                         Opening& opening);

    bool inspect(Layout& layout, Opening& opening);
    bool inspectSnapshot(Layout& layout, Opening& opening);
    bool hasCurrentTable(bool& matches, Opening& opening);
    bool prepareForWriting(Opening& opening);
    bool createSchema(Opening& opening);
    bool load(Opening& opening);
    bool prepareStatements(Opening& opening);

    int writeChange(const Change& change);
    bool fail(Opening& opening, int code, std::string_view doing) const;
    static bool damaged(Opening& opening, std::string detail);
    bool abandon(int code, std::string_view doing, std::string& error);
    std::string describe(int code) const;
    int execute(const std::string& sql);
    int queryColumn(std::string_view sql, std::vector<std::string>& rows);
    int queryNumber(std::string_view sql, std::int64_t& number);

    sqlite3* db_;
    std::unique_ptr<SqlStatement> begin_;
    std::unique_ptr<SqlStatement> commit_;
    std::unique_ptr<SqlStatement> rollback_;
    std::unique_ptr<SqlStatement> upsert_;
    std::unique_ptr<SqlStatement> remove_;
    std::unique_ptr<SqlStatement> select_;
};

}  // namespace sc
