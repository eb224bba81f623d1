#pragma once
// One prepared SQLite statement. Values always travel as bound parameters, never inside SQL text,
// so any key or value is stored as it is. Only the storage module's .cpp files use this.
#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace sc {

class SqlStatement {
  public:
    SqlStatement(sqlite3* db, std::string_view sql);
    ~SqlStatement();
    SqlStatement(const SqlStatement&) = delete;
    SqlStatement& operator=(const SqlStatement&) = delete;

    // SQLite result code of preparing; anything but SQLITE_OK leaves the statement unusable.
    int prepareCode() const { return prepareCode_; }

    // Parameters are numbered from 1.
    void bind(int index, std::string_view text);
    void bind(int index, std::int64_t number);
    void bindNull(int index);

    // SQLITE_ROW, SQLITE_DONE or an error code (a failed bind reports here).
    int step();
    // Steps to the end, then resets; SQLITE_OK when the statement finished.
    int run();
    // Makes the statement ready to run again with fresh parameters.
    void reset();

    std::int64_t columnInt(int column) const;
    std::string columnText(int column) const;
    bool columnIsNull(int column) const;

  private:
    sqlite3_stmt* stmt_ = nullptr;
    int prepareCode_ = 0;
    int bindCode_ = 0;
};

}  // namespace sc
