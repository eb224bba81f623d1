/*
 * Forwards static calls to one shared store, which store() creates in memory when none is set.
 * use() and reset() destroy the store held before, so a reference taken from store() must not be
 * kept across either of them.
 */
#include "platform/storage/Prefs.h"

namespace sc {

void Prefs::use(std::unique_ptr<PrefsStore> store) {
    store_ = std::move(store);
}

PrefsStore& Prefs::store() {
    // Created on demand, so use(nullptr) and reset() need only leave the pointer empty.
    if (!store_) store_ = PrefsStore::inMemory();
    return *store_;
}

bool Prefs::HasKey(std::string_view key) {
    return store().hasKey(key);
}
int Prefs::GetInt(std::string_view key, int def) {
    return store().getInt(key, def);
}
void Prefs::SetInt(std::string_view key, int value) {
    store().setInt(key, value);
}
int Prefs::UpdateInt(std::string_view key, int def, const std::function<int(int)>& change) {
    return store().updateInt(key, def, change);
}
PrefsInts Prefs::UpdateInts(const std::vector<std::string>& keys,
                            const std::function<void(PrefsInts&)>& change) {
    return store().updateInts(keys, change);
}
std::string Prefs::GetString(std::string_view key, std::string_view def) {
    return store().getString(key, def);
}
void Prefs::SetString(std::string_view key, std::string_view value) {
    store().setString(key, value);
}
void Prefs::DeleteKey(std::string_view key) {
    store().deleteKey(key);
}
void Prefs::reset() {
    store_.reset();
}

}  // namespace sc
