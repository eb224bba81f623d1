#pragma once
// Direct SQL on a database file, for tests that build or inspect files behind the store's back.
#include <cstdint>
#include <filesystem>
#include <string>

namespace sc::test {

// Runs fixed SQL text; throws when it fails.
void rawExec(const std::filesystem::path& file, const std::string& sql);
// The first column of the first row.
std::int64_t rawNumber(const std::filesystem::path& file, const std::string& sql);
std::string rawText(const std::filesystem::path& file, const std::string& sql);

// The identity the store writes into its files ("SCon").
inline constexpr std::int64_t kPrefsApplicationId = 0x53436F6E;

}  // namespace sc::test
