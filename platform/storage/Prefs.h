#pragma once
// The game's persistent key-value store, as the game calls it: Prefs::GetInt("STORECOINS", 0).
// Every call goes to the one installed PrefsStore. Until one is installed that is a store in
// memory, so tests and headless runs need no disk.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/storage/DataDir.h"
#include "platform/storage/PrefsStore.h"

namespace sc {

class Prefs {
  public:
    // Installs the store all calls use from now on; nullptr goes back to a fresh one in memory.
    static void use(std::unique_ptr<PrefsStore> store);
    static PrefsStore& store();

    static bool HasKey(std::string_view key);
    static int GetInt(std::string_view key, int def = 0);
    static void SetInt(std::string_view key, int value);
    // Stores change(the value stored now) in one transaction and gives it: for counters and the
    // wallet, so that copies of the game sharing one file add up (PrefsStore::updateInt).
    static int UpdateInt(std::string_view key, int def, const std::function<int(int)>& change);
    // Several ints changed in one transaction (PrefsStore::updateInts).
    static PrefsInts UpdateInts(const std::vector<std::string>& keys,
                                const std::function<void(PrefsInts&)>& change);
    static std::string GetString(std::string_view key, std::string_view def = "");
    static void SetString(std::string_view key, std::string_view value);
    static void DeleteKey(std::string_view key);

    // Drops the installed store, so the next call starts from an empty store in memory.
    static void reset();

  private:
    static inline std::unique_ptr<PrefsStore> store_;
};

}  // namespace sc
