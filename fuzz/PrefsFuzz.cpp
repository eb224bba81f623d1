// Sequences of set, get, delete and reopen with hostile keys and values (empty, NUL bytes, quotes,
// invalid UTF-8), against a store in memory or a real file. Every answer is checked against a
// plain map; the file must give back exactly what was stored after every reopen.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/core/Log.h"
#include "platform/storage/PrefsStore.h"

namespace {

using Model = std::map<std::string, std::variant<int, std::string>>;

// Reads the fuzz input front to back; past the end every read gives zeros.
class Reader {
  public:
    Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool done() const { return at_ >= size_; }
    std::uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
    int number() {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v = (v << 8) | byte();
        int out = 0;
        std::memcpy(&out, &v, sizeof out);
        return out;
    }
    std::string text() {
        const std::size_t length = byte() % 48;
        std::string out;
        while (out.size() < length && !done())
            out.push_back(static_cast<char>(byte()));
        return out;
    }

  private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

void expect(bool holds) {
    if (!holds) std::abort();
}

void checkAll(const sc::PrefsStore& store, const Model& model) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : model) {
        keys.push_back(key);
        expect(store.hasKey(key));
        if (const int* i = std::get_if<int>(&value)) {
            expect(store.getInt(key, ~*i) == *i);
            expect(store.getString(key, "def") == "def");
        } else {
            expect(store.getString(key, "def") == std::get<std::string>(value));
            expect(store.getInt(key, -5) == -5);
        }
    }
    expect(store.keys() == keys);
}

// A folder in memory where the system has one, so durable writes cost no disk flush.
std::string scratchDir() {
    std::string pattern = (std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp");
    pattern += "/sc-fuzz-prefs-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    return pattern;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    sc::log::setLevel(sc::LogLevel::Off);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string dir = scratchDir() + "/data";
    Reader in(data, size);
    const bool onDisk = in.byte() & 1;
    std::filesystem::remove_all(dir);
    auto open = [&] { return onDisk ? sc::PrefsStore::open(dir) : sc::PrefsStore::inMemory(); };
    std::unique_ptr<sc::PrefsStore> store = open();
    expect(!store->readOnly());
    Model model;
    while (!in.done()) {
        const std::uint8_t op = in.byte() % 6;
        const std::string key = in.text();
        switch (op) {
            case 0: {
                const int v = in.number();
                store->setInt(key, v);
                model[key] = v;
                break;
            }
            case 1: {
                const std::string v = in.text();
                store->setString(key, v);
                model[key] = v;
                break;
            }
            case 2:
                store->deleteKey(key);
                model.erase(key);
                break;
            case 3:
                expect(store->hasKey(key) == model.count(key) > 0);
                break;
            case 4:
                if (onDisk) {
                    store.reset();
                    store = open();
                    expect(store->status().rfind("opened ", 0) == 0);
                }
                break;
            default:
                checkAll(*store, model);
        }
    }
    checkAll(*store, model);
    if (onDisk) {
        store.reset();
        checkAll(*open(), model);
    }
    return 0;
}
