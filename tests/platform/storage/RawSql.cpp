/*
 * Runs SQL text on a database file over a connection opened for that one call, independent of any
 * store. Reads go through firstValue, which steps to the first row and lets a small reader take
 * column 0. Failures are thrown as std::runtime_error.
 */
#include "RawSql.h"

#include <sqlite3.h>

#include <memory>
#include <stdexcept>

namespace sc::test {

namespace {
using Handle = std::unique_ptr<sqlite3, decltype(&sqlite3_close)>;

Handle openFile(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open(file.c_str(), &db);
    // Wrapped before the result is checked, because sqlite3_open usually hands out a connection
    // even when it fails, and that one must be closed too.
    Handle handle(db, &sqlite3_close);
    if (rc != SQLITE_OK) throw std::runtime_error("cannot open " + file.string());
    return handle;
}

template <typename Read>
auto firstValue(const std::filesystem::path& file, const std::string& sql, Read read) {
    Handle db = openFile(file);
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db.get(), sql.c_str(), -1, &raw, nullptr) != SQLITE_OK) {
        throw std::runtime_error(sql + ": " + sqlite3_errmsg(db.get()));
    }
    // Declared after db and so destroyed before it: sqlite3_close refuses a connection that still
    // has an open statement.
    std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> statement(raw, &sqlite3_finalize);
    if (sqlite3_step(raw) != SQLITE_ROW) throw std::runtime_error(sql + ": no row");
    // The reader has to return a copy, since text owned by SQLite is gone once the statement is
    // finalized.
    return read(raw);
}
}  // namespace

void rawExec(const std::filesystem::path& file, const std::string& sql) {
    Handle db = openFile(file);
    char* message = nullptr;
    if (sqlite3_exec(db.get(), sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        std::string text = message != nullptr ? message : "?";
        sqlite3_free(message);
        throw std::runtime_error(sql + ": " + text);
    }
}

std::int64_t rawNumber(const std::filesystem::path& file, const std::string& sql) {
    return firstValue(file, sql, [](sqlite3_stmt* s) { return sqlite3_column_int64(s, 0); });
}

std::string rawText(const std::filesystem::path& file, const std::string& sql) {
    return firstValue(file, sql, [](sqlite3_stmt* s) {
        const unsigned char* text = sqlite3_column_text(s, 0);
        return text != nullptr ? std::string(reinterpret_cast<const char*>(text)) : std::string();
    });
}

}  // namespace sc::test
