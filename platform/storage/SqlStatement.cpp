/*
 * Holds one prepared SQLite statement from construction to destruction. A failure to prepare or
 * bind is remembered and comes out of step(), so a caller can bind everything and check a single
 * code.
 */
#include "platform/storage/SqlStatement.h"

#include <sqlite3.h>

namespace sc {

SqlStatement::SqlStatement(sqlite3* db, std::string_view sql) {
    prepareCode_ = sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                                      &stmt_, nullptr);
    // Empty SQL or a lone comment prepares without error but yields no statement; this makes it
    // fail in step().
    if (prepareCode_ == SQLITE_OK && stmt_ == nullptr) prepareCode_ = SQLITE_MISUSE;
    bindCode_ = SQLITE_OK;
}

SqlStatement::~SqlStatement() {
    sqlite3_finalize(stmt_);
}

void SqlStatement::bind(int index, std::string_view text) {
    // An empty view may carry a null pointer, which SQLite would store as NULL instead of "".
    const char* data = text.data() != nullptr ? text.data() : "";
    // SQLITE_TRANSIENT makes SQLite copy the text, so the view may end after this call. Only the
    // first bind error is kept.
    int rc = sqlite3_bind_text64(stmt_, index, data, text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    if (bindCode_ == SQLITE_OK) bindCode_ = rc;
}

void SqlStatement::bind(int index, std::int64_t number) {
    int rc = sqlite3_bind_int64(stmt_, index, number);
    if (bindCode_ == SQLITE_OK) bindCode_ = rc;
}

void SqlStatement::bindNull(int index) {
    int rc = sqlite3_bind_null(stmt_, index);
    if (bindCode_ == SQLITE_OK) bindCode_ = rc;
}

int SqlStatement::step() {
    if (prepareCode_ != SQLITE_OK) return prepareCode_;
    if (bindCode_ != SQLITE_OK) return bindCode_;
    return sqlite3_step(stmt_);
}

int SqlStatement::run() {
    int rc = step();
    while (rc == SQLITE_ROW)
        rc = step();
    // Runs after errors too, so parameters must be bound again before each run.
    reset();
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

void SqlStatement::reset() {
    if (stmt_ == nullptr) return;
    sqlite3_reset(stmt_);
    // sqlite3_reset keeps the old bindings, so they are cleared separately.
    sqlite3_clear_bindings(stmt_);
    bindCode_ = SQLITE_OK;
}

std::int64_t SqlStatement::columnInt(int column) const {
    return sqlite3_column_int64(stmt_, column);
}

std::string SqlStatement::columnText(int column) const {
    const unsigned char* text = sqlite3_column_text(stmt_, column);
    if (text == nullptr) return {};
    // The length is asked for after the text, so it counts UTF-8 bytes, and embedded zeros
    // survive.
    return std::string(reinterpret_cast<const char*>(text),
                       static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)));
}

bool SqlStatement::columnIsNull(int column) const {
    return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

}  // namespace sc
