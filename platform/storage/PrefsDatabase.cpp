/*
 * Opens a SQLite file in stages and then turns lists of changes into transactions on it. Both ways
 * of opening go through connect and inspect, which classify the file before load copies its rows
 * into the Opening; a stage that fails records why in that Opening, and the caller just returns
 * it. The writable path also switches the journal mode, creates the table in an empty file and
 * prepares the statements that write, updateInts and writeChange share, so those methods need a
 * database from openWritable. Both writing methods run begin, changes and commit, and leave
 * through abandon on an error.
 */
#include "platform/storage/PrefsDatabase.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

#include "platform/storage/SqlStatement.h"

namespace sc {

namespace {

// Marks the file as ours ("SCon") and numbers its layout; the layout only ever grows.
constexpr std::int64_t kApplicationId = 0x53436F6E;
// inspectSnapshot accepts exactly this number as current: a higher one is Newer, a lower one under
// our id is Damaged.
constexpr std::int64_t kSchemaVersion = 1;
// Long enough to ride out a second instance's write, short enough not to hang the start.
constexpr int kBusyTimeoutMs = 2000;
// Log lines quote at most this much of a check's findings.
constexpr std::size_t kMaxDetail = 300;

struct Column {
    std::string_view name;
    std::string_view type;
    std::int64_t primaryKey;
};
// Compared by position with the table found in the file, so order, names and types must agree with
// the CREATE TABLE in createSchema.
constexpr std::array<Column, 4> kColumns{{
    {"key", "TEXT", 1},
    {"kind", "INTEGER", 0},
    {"ivalue", "INTEGER", 0},
    {"svalue", "TEXT", 0},
}};

// Extended codes keep the primary code in their low byte: 267 (SQLITE_CORRUPT_VTAB) & 0xff is 11,
// SQLITE_CORRUPT. Without the mask such a code would be taken for mere unavailability.
bool isDamage(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::string joined(const std::vector<std::string>& rows) {
    std::string text;
    for (const std::string& row : rows) {
        if (!text.empty()) text += "; ";
        text += row;
    }
    if (text.size() > kMaxDetail) text = text.substr(0, kMaxDetail) + "...";
    return text;
}

// "file:" URI for SQLite; every byte outside the unreserved set is percent-encoded.
std::string immutableUri(const std::filesystem::path& file) {
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(file, ec);
    const std::string path = (ec ? file : absolute).string();
    std::string uri = "file:";
    // The unsigned type matters for bytes from 0x80 up: a negative char would be widened and print
    // as eight hex digits, too many for the buffer below.
    for (unsigned char c : path) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' ||
                     c == '-' || c == '_' || c == '.' || c == '~';
        if (plain) {
            uri += static_cast<char>(c);
        } else {
            char escaped[4];
            // A space becomes %20 and a question mark %3F; left plain, the latter would end the
            // path and start the URI's parameters. Three characters and the terminator fill the
            // buffer exactly.
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            uri += escaped;
        }
    }
    return uri + "?immutable=1";
}

// Why the log's index <file>-shm cannot serve a reader: "" when it can be opened for reading.
std::string indexProblem(const std::filesystem::path& file) {
    const std::string index = file.string() + "-shm";
    struct stat info {};
    // stat needs no read permission on the index itself, so its mode and owner are known for the
    // message even when the open below is refused.
    if (::stat(index.c_str(), &info) != 0) {
        return index + " does not exist and " + file.parent_path().string() + " cannot be written to make it";
    }
    const int fd = ::open(index.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
        ::close(fd);
        return "";
    }
    // Taken first, because the calls that build the rest of the message may change errno.
    const std::string why = std::strerror(errno);
    char mode[8];
    // The mask drops the file type bits, so 0100600 is shown as 0600.
    std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(info.st_mode & 07777));
    return index + " cannot be opened (" + why + "; mode " + mode + ", owner uid " +
           std::to_string(info.st_uid) + ", this process uid " + std::to_string(::geteuid()) + ")";
}

}  // namespace

PrefsDatabase::PrefsDatabase(sqlite3* db) : db_(db) {}

// The statements must go before the connection they were prepared on; left to the members' own
// destruction they would outlive this body and the close in it. sqlite3_close_v2 accepts a null
// handle, which a failed open can leave.
PrefsDatabase::~PrefsDatabase() {
    begin_.reset();
    commit_.reset();
    rollback_.reset();
    upsert_.reset();
    remove_.reset();
    select_.reset();
    sqlite3_close_v2(db_);
}

PrefsDatabase::Opening PrefsDatabase::openWritable(const std::filesystem::path& file) {
    Opening opening;
    std::unique_ptr<PrefsDatabase> database =
        connect(file.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, opening);
    if (!database) return opening;
    // SQLite quietly falls back to reading when the file is write-protected.
    if (sqlite3_db_readonly(database->db_, "main") == 1) {
        opening.detail = "the file is write-protected";
        return opening;
    }
    Layout layout = Layout::Empty;
    // The checks come before anything that writes, so a damaged file or one of a newer layout is
    // turned away unchanged.
    if (!database->inspect(layout, opening)) return opening;
    if (layout == Layout::Newer) {
        opening.outcome = Outcome::Newer;
        opening.detail = "it was written by a newer version of the game";
        return opening;
    }
    // Switching to write-ahead logging changes the file's header, so just an empty or a current
    // file may get this far. The table and the statements follow in that order, since preparing
    // the upsert needs the table to exist.
    if (!database->prepareForWriting(opening)) return opening;
    if (layout == Layout::Empty && !database->createSchema(opening)) return opening;
    if (!database->load(opening) || !database->prepareStatements(opening)) return opening;
    // Undoes what connect set: the file has passed its checks, so closing may fold the log into it
    // again.
    sqlite3_db_config(database->db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    opening.outcome = layout == Layout::Empty ? Outcome::Created : Outcome::Opened;
    opening.detail.clear();
    opening.database = std::move(database);
    return opening;
}

PrefsDatabase::Opening PrefsDatabase::openReadOnly(const std::filesystem::path& file) {
    Opening opening;
    std::unique_ptr<PrefsDatabase> database = openForReading(file.string(), SQLITE_OPEN_READONLY, opening);
    if (!database && opening.outcome == Outcome::Unavailable) {
        // In a directory we may not write, SQLite cannot create the index a WAL file needs; it can
        // still read the file as immutable, which holds as long as this game is its only writer.
        std::error_code ec;
        const std::filesystem::path log = file.string() + "-wal";
        // A log of 0 bytes holds no values and does not stop the immutable read below. file_size
        // returns the largest possible number on failure, which is why ec is tested after it.
        if (std::filesystem::exists(log, ec) && std::filesystem::file_size(log, ec) > 0 && !ec) {
            // Read as immutable, the file would hide what the log holds: the last values saved.
            const std::string index = indexProblem(file);
            opening.logUnreadable = true;
            opening.detail =
                "its write-ahead log " + log.string() +
                " holds saved progress that cannot be read: " + (index.empty() ? opening.detail : index);
            return opening;
        }
        if (std::filesystem::exists(file, ec)) {
            // The second attempt gets an Opening of its own, so when it is merely unavailable too,
            // the first attempt's reason is the one reported. Success or a finding of damage
            // replaces it.
            Opening immutable;
            database = openForReading(immutableUri(file), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, immutable);
            if (database || immutable.outcome == Outcome::Damaged) opening = std::move(immutable);
        }
    }
    if (!database) return opening;
    // openForReading leaves the outcome at its default, Unavailable, when it succeeds. An empty
    // file also counts as opened here, with no values.
    opening.outcome = Outcome::Opened;
    opening.detail.clear();
    opening.database = std::move(database);
    return opening;
}

std::unique_ptr<PrefsDatabase> PrefsDatabase::connect(const std::string& name, int flags, Opening& opening) {
    sqlite3* db = nullptr;
    int code = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
    // The handle must be closed even when opening failed.
    std::unique_ptr<PrefsDatabase> database(new PrefsDatabase(db));
    if (code != SQLITE_OK) {
        // The message is read from the handle, so it has to be recorded before the return destroys
        // database and closes it.
        database->fail(opening, code, "opening");
        return nullptr;
    }
    // Later codes carry detail in their upper bits, so comparisons with a primary code such as
    // SQLITE_BUSY must mask with 0xff first.
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // Closing normally folds the write-ahead log into the file and deletes it. Until the file is
    // known to be sound both must stay exactly as found, so they can be moved aside intact.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    return database;
}

std::unique_ptr<PrefsDatabase> PrefsDatabase::openForReading(const std::string& name, int flags,
                                                             Opening& opening) {
    std::unique_ptr<PrefsDatabase> database = connect(name, flags, opening);
    Layout layout = Layout::Empty;
    if (!database || !database->inspect(layout, opening)) return nullptr;
    // An empty file has no prefs table, and selecting from it would fail. A newer layout is loaded
    // with the same four columns, which relies on layouts only growing.
    if (layout != Layout::Empty && !database->load(opening)) return nullptr;
    return database;
}

bool PrefsDatabase::inspect(Layout& layout, Opening& opening) {
    // One read transaction, so every answer comes from the same state of the file: another copy
    // of the game creating it in between would otherwise show an id of 0 beside its new table,
    // which looks like a stranger's database.
    const int code = execute("BEGIN");
    if (code != SQLITE_OK) return fail(opening, code, "checking the file");
    const bool known = inspectSnapshot(layout, opening);
    // Nothing was written, so this merely ends the read. It must happen before prepareForWriting,
    // as SQLite cannot switch to write-ahead logging inside a transaction. Any error text is
    // already in opening by now.
    execute("ROLLBACK");
    return known;
}

bool PrefsDatabase::inspectSnapshot(Layout& layout, Opening& opening) {
    std::vector<std::string> findings;
    // A sound file gives the single row "ok"; otherwise the rows describe the problems. The call
    // itself can still succeed then, so both the code and the rows are examined.
    int code = queryColumn("PRAGMA quick_check", findings);
    if (code != SQLITE_OK) return fail(opening, code, "checking the file");
    if (findings.size() != 1 || findings.front() != "ok")
        return damaged(opening, "its check found: " + joined(findings));
    std::int64_t applicationId = 0;
    std::int64_t version = 0;
    std::int64_t objects = 0;
    if ((code = queryNumber("PRAGMA application_id", applicationId)) != SQLITE_OK ||
        (code = queryNumber("PRAGMA user_version", version)) != SQLITE_OK ||
        (code = queryNumber("SELECT count(*) FROM sqlite_schema", objects)) != SQLITE_OK) {
        return fail(opening, code, "reading its layout");
    }
    // A file just created by SQLite, or one of zero length, has all three at 0. An id of 0 beside
    // an existing table does not pass as empty and is refused by the next test.
    if (applicationId == 0 && version == 0 && objects == 0) {
        layout = Layout::Empty;
        return true;
    }
    if (applicationId != kApplicationId)
        return damaged(opening, "it is a database of something other than this game");
    // Tested after the id, so that a foreign database with a high user_version is not mistaken for
    // a newer one of ours.
    if (version > kSchemaVersion) {
        layout = Layout::Newer;
        return true;
    }
    bool matches = false;
    if (!hasCurrentTable(matches, opening)) return false;
    if (version != kSchemaVersion || !matches) {
        return damaged(opening,
                       "its layout (version " + std::to_string(version) + ") is not one this game wrote");
    }
    layout = Layout::Current;
    return true;
}

bool PrefsDatabase::hasCurrentTable(bool& matches, Opening& opening) {
    SqlStatement info(db_, "SELECT name, type, pk FROM pragma_table_info('prefs') ORDER BY cid");
    std::size_t count = 0;
    matches = true;
    int code = SQLITE_OK;
    while ((code = info.step()) == SQLITE_ROW) {
        if (count < kColumns.size()) {
            const Column& want = kColumns[count];
            matches = matches && info.columnText(0) == want.name && info.columnText(1) == want.type &&
                      info.columnInt(2) == want.primaryKey;
        }
        // Surplus columns are counted without being compared: five columns end with a count of 5
        // against 4 and do not match. A missing table yields no rows, so its count of 0 fails the
        // same way.
        ++count;
    }
    if (code != SQLITE_DONE) return fail(opening, code, "reading its layout");
    matches = matches && count == kColumns.size();
    return true;
}

bool PrefsDatabase::prepareForWriting(Opening& opening) {
    std::vector<std::string> mode;
    int code = queryColumn("PRAGMA journal_mode = WAL", mode);
    if (code != SQLITE_OK) return fail(opening, code, "switching to write-ahead logging");
    // A refused switch is no error to SQLite: it answers with the mode it kept, so the answer has
    // to be compared.
    if (mode.size() != 1 || mode.front() != "wal") {
        opening.outcome = Outcome::Unavailable;
        opening.detail =
            "SQLite kept the journal mode \"" + joined(mode) + "\" instead of write-ahead logging";
        return false;
    }
    // FULL: a commit is on the disk, not just in the OS cache, when it returns.
    code = execute("PRAGMA synchronous = FULL");
    if (code != SQLITE_OK) return fail(opening, code, "setting full synchronous writes");
    return true;
}

bool PrefsDatabase::createSchema(Opening& opening) {
    // The table, id and version are committed together, so a crash leaves the file either still
    // empty or complete. A table without its id would be judged a foreign database at the next
    // start.
    const std::string steps[] = {
        "BEGIN IMMEDIATE",
        // Another copy of the game may have created it since the file was inspected.
        "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, ivalue "
        "INTEGER, svalue "
        "TEXT)",
        "PRAGMA application_id = " + std::to_string(kApplicationId),
        "PRAGMA user_version = " + std::to_string(kSchemaVersion),
        "COMMIT",
    };
    for (const std::string& step : steps) {
        int code = execute(step);
        if (code != SQLITE_OK) {
            fail(opening, code, "creating the table");
            // Comes after fail, which reads the connection's last message; the rollback would
            // replace it. Autocommit is off only while a transaction is open, so a failed BEGIN
            // leaves nothing to roll back.
            if (sqlite3_get_autocommit(db_) == 0) execute("ROLLBACK");
            return false;
        }
    }
    return true;
}

bool PrefsDatabase::load(Opening& opening) {
    SqlStatement select(db_, "SELECT key, kind, ivalue, svalue FROM prefs");
    int code = SQLITE_OK;
    while ((code = select.step()) == SQLITE_ROW) {
        // For a string ivalue is NULL and for an int svalue is, as writeChange stores them; kind
        // tells which one counts.
        PrefsValue value{static_cast<PrefsKind>(select.columnInt(1)), select.columnInt(2),
                         select.columnText(3)};
        opening.values.insert_or_assign(select.columnText(0), std::move(value));
    }
    if (code != SQLITE_DONE) return fail(opening, code, "reading the stored values");
    return true;
}

bool PrefsDatabase::prepareStatements(Opening& opening) {
    begin_ = std::make_unique<SqlStatement>(db_, "BEGIN IMMEDIATE");
    commit_ = std::make_unique<SqlStatement>(db_, "COMMIT");
    rollback_ = std::make_unique<SqlStatement>(db_, "ROLLBACK");
    upsert_ = std::make_unique<SqlStatement>(
        db_,
        "INSERT INTO prefs (key, kind, ivalue, svalue) VALUES (?1, ?2, ?3, ?4) "
        "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, ivalue = excluded.ivalue, svalue = "
        "excluded.svalue");
    remove_ = std::make_unique<SqlStatement>(db_, "DELETE FROM prefs WHERE key = ?1");
    select_ = std::make_unique<SqlStatement>(db_, "SELECT kind, ivalue FROM prefs WHERE key = ?1");
    // Preparing reports its error through prepareCode, so a bad statement is caught here at
    // opening and not at the first save.
    for (const auto* statement :
         {begin_.get(), commit_.get(), rollback_.get(), upsert_.get(), remove_.get(), select_.get()}) {
        if (statement->prepareCode() != SQLITE_OK)
            return fail(opening, statement->prepareCode(), "preparing writes");
    }
    return true;
}

bool PrefsDatabase::write(const std::vector<Change>& changes, std::string& error) {
    // IMMEDIATE takes the write lock up front, so a lock held by another process shows here, after
    // the busy timeout, before any change is made. The values that changes points to must live
    // until the call returns.
    int code = begin_->run();
    if (code != SQLITE_OK) return abandon(code, "starting a transaction", error);
    for (const Change& change : changes) {
        code = writeChange(change);
        if (code != SQLITE_OK)
            return abandon(code, change.second != nullptr ? "storing a value" : "deleting a key", error);
    }
    code = commit_->run();
    if (code != SQLITE_OK) return abandon(code, "committing", error);
    return true;
}

bool PrefsDatabase::update(std::string_view key, int def, const std::function<int(int)>& change,
                           const std::vector<Change>& others, int& result, std::string& error) {
    PrefsInts values;
    const std::string name(key);
    const bool stored = updateInts(
        {name},
        [&](PrefsInts& ints) {
            // With 5 stored and a change that adds 3 this stores 8; with the key absent and a def
            // of 0 it stores 3.
            auto it = ints.find(name);
            ints[name] = change(it == ints.end() ? def : it->second);
        },
        others, values, error);
    // On failure result keeps what the caller had in it.
    if (stored) result = values[name];
    return stored;
}

bool PrefsDatabase::updateInts(const std::vector<std::string>& keys,
                               const std::function<void(PrefsInts&)>& change,
                               const std::vector<Change>& others, PrefsInts& values, std::string& error) {
    int code = begin_->run();
    if (code != SQLITE_OK) return abandon(code, "starting a transaction", error);
    values.clear();
    for (const std::string& key : keys) {
        select_->bind(1, key);
        code = select_->step();
        if (code == SQLITE_ROW && select_->columnInt(0) == static_cast<std::int64_t>(PrefsKind::Int)) {
            const std::int64_t number = select_->columnInt(1);
            // A stored 3000000000 exceeds INT_MAX (2147483647) and is left out rather than cut to
            // a wrong number; the callback then sees the key as absent.
            if (number >= INT_MIN && number <= INT_MAX) values[key] = static_cast<int>(number);
        }
        // Done on each turn and before any early return: SQLite refuses to bind to a statement
        // that was stepped and not reset.
        select_->reset();
        if (code != SQLITE_ROW && code != SQLITE_DONE) return abandon(code, "reading a value", error);
    }
    // Runs while this transaction holds the write lock, so it should be quick, and it must not
    // write through this database: SQLite does not nest BEGIN.
    change(values);
    std::vector<PrefsValue> written;
    // The reserve is required, not a speed-up: all keeps pointers to these elements, and growing
    // the vector would move them and leave the pointers dangling.
    written.reserve(values.size());
    // The others are written first, so if a key is in both lists the int from values is the one
    // that stays.
    std::vector<Change> all = others;
    for (const auto& [key, value] : values) {
        written.push_back(PrefsValue{PrefsKind::Int, value, {}});
        all.emplace_back(key, &written.back());
    }
    for (const Change& each : all) {
        code = writeChange(each);
        if (code != SQLITE_OK)
            return abandon(code, each.second != nullptr ? "storing a value" : "deleting a key", error);
    }
    code = commit_->run();
    if (code != SQLITE_OK) return abandon(code, "committing", error);
    return true;
}

// A null value means delete, and deleting an absent key succeeds because DELETE may match no row.
// The column not in use is bound to NULL explicitly, since the statement is reused and SQLite
// keeps earlier bindings across a reset.
int PrefsDatabase::writeChange(const Change& change) {
    const auto& [key, value] = change;
    SqlStatement& statement = value != nullptr ? *upsert_ : *remove_;
    statement.bind(1, key);
    if (value != nullptr) {
        statement.bind(2, static_cast<std::int64_t>(value->kind));
        if (value->kind == PrefsKind::String) {
            statement.bindNull(3);
            statement.bind(4, value->text);
        } else {
            statement.bind(3, value->number);
            statement.bindNull(4);
        }
    }
    return statement.run();
}

// Failure to run comes back as text too, so a caller has to compare with exactly "ok".
std::string PrefsDatabase::integrityCheck() {
    std::vector<std::string> findings;
    int code = queryColumn("PRAGMA integrity_check", findings);
    if (code != SQLITE_OK) return "the check could not run: " + describe(code);
    return joined(findings);
}

bool PrefsDatabase::copyTo(const std::filesystem::path& file, std::string& error) {
    std::error_code ec;
    // An early exit that saves the copying; the link further down is what protects a file that
    // appears in the meantime.
    if (std::filesystem::exists(file, ec)) {
        error = file.string() + " exists already";
        return false;
    }
    // Written under a name of its own and renamed when whole: a copy killed half-way is never
    // taken for one. What such a copy left under that name is ours to remove.
    const std::filesystem::path partial = file.string() + ".partial";
    std::filesystem::remove(partial, ec);
    std::filesystem::remove(partial.string() + "-journal", ec);
    std::string quoted;
    for (const char c : partial.string()) {
        // A quote inside an SQL literal is written twice, so it's.db becomes it''s.db; a single
        // one would end the literal.
        quoted += c;
        if (c == '\'') quoted += '\'';
    }
    const int code = execute("VACUUM INTO '" + quoted + "'");
    if (code != SQLITE_OK) {
        std::filesystem::remove(partial, ec);
        error = "copying to " + file.string() + " failed: " + describe(code);
        return false;
    }
    // SQLite leaves the new file unsynced; callers change the original next, so the copy must be
    // on disk first, under its name (its folder entry too).
    const std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
    // Works for the folder as well as the file, because a directory can be opened for reading and
    // passed to fsync. The descriptor is closed whether or not the sync succeeded.
    auto sync = [&](const std::filesystem::path& path) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        const bool synced = fd >= 0 && ::fsync(fd) == 0;
        if (fd >= 0) ::close(fd);
        if (!synced)
            error = "copying to " + file.string() + " failed: " + path.string() + " cannot be synced";
        return synced;
    };
    if (!sync(partial)) {
        std::filesystem::remove(partial, ec);
        return false;
    }
    // A link, then the temporary name removed: unlike a rename, never replaces a file of that name.
    if (::link(partial.c_str(), file.c_str()) != 0) {
        // Built before the remove, which may change errno.
        error =
            "copying to " + file.string() + " failed: naming the copy failed (" + std::strerror(errno) + ")";
        std::filesystem::remove(partial, ec);
        return false;
    }
    std::filesystem::remove(partial, ec);
    // The contents are on disk already; this makes the new name and the removal of the temporary
    // one durable.
    return sync(folder);
}

// Returns false so that callers can return its result directly. Call it before running more SQL,
// since describe reads the connection's last error. The mask also catches extended forms:
// SQLITE_BUSY_SNAPSHOT is 517, and 517 & 0xff is 5, SQLITE_BUSY.
bool PrefsDatabase::fail(Opening& opening, int code, std::string_view doing) const {
    opening.outcome = isDamage(code) ? Outcome::Damaged : Outcome::Unavailable;
    opening.busy = (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED;
    opening.detail = std::string(doing) + " failed: " + describe(code);
    return false;
}

bool PrefsDatabase::damaged(Opening& opening, std::string detail) {
    opening.outcome = Outcome::Damaged;
    opening.detail = std::move(detail);
    return false;
}

bool PrefsDatabase::abandon(int code, std::string_view doing, std::string& error) {
    // Described before the rollback, which would overwrite the connection's message.
    error = std::string(doing) + " failed: " + describe(code);
    // SQLite rolls back on its own after some errors (a full disk among them), not after all.
    if (sqlite3_get_autocommit(db_) == 0) rollback_->run();
    return false;
}

std::string PrefsDatabase::describe(int code) const {
    // Without a handle there is no specific message, so the general text for the code has to do.
    std::string text = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
    return text + " (SQLite code " + std::to_string(code) + ")";
}

int PrefsDatabase::execute(const std::string& sql) {
    return SqlStatement(db_, sql).run();
}

int PrefsDatabase::queryColumn(std::string_view sql, std::vector<std::string>& rows) {
    SqlStatement query(db_, sql);
    int code = SQLITE_OK;
    while ((code = query.step()) == SQLITE_ROW)
        rows.push_back(query.columnText(0));
    // The normal end of the rows is turned into SQLITE_OK, giving callers one value to test. After
    // an error rows may hold the part read so far.
    return code == SQLITE_DONE ? SQLITE_OK : code;
}

int PrefsDatabase::queryNumber(std::string_view sql, std::int64_t& number) {
    SqlStatement query(db_, sql);
    int code = query.step();
    // Without a row the number stays as the caller set it and the result is still SQLITE_OK, so
    // callers initialise it.
    if (code == SQLITE_ROW) number = query.columnInt(0);
    return code == SQLITE_ROW || code == SQLITE_DONE ? SQLITE_OK : code;
}

}  // namespace sc
