#pragma once
// A list of callbacks raised together. Raising runs the callbacks that were registered when the
// raise began, even if one of them removes itself or another, or adds new ones.
#include <cstdint>
#include <deque>
#include <functional>

namespace sc {

template <class... Args>
class Event {
  public:
    using Handle = std::uint64_t;
    using Callback = std::function<void(Args...)>;

    Handle add(Callback callback) {
        const Handle handle = nextHandle_++;
        entries_.push_back({handle, std::move(callback), true});
        return handle;
    }

    void remove(Handle handle) {
        for (Entry& e : entries_) {
            if (e.handle == handle) e.live = false;
        }
        if (raising_ == 0) compact();
    }

    void raise(Args... args) {
        ++raising_;
        // Entries live in a deque, so callbacks added during the raise never move running ones.
        const std::size_t count = entries_.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (entries_[i].live) entries_[i].callback(args...);
        }
        if (--raising_ == 0) compact();
    }

    std::size_t size() const {
        std::size_t n = 0;
        for (const Entry& e : entries_)
            n += e.live ? 1 : 0;
        return n;
    }
    void clear() {
        for (Entry& e : entries_)
            e.live = false;
        if (raising_ == 0) compact();
    }

  private:
    struct Entry {
        Handle handle;
        Callback callback;
        bool live;
    };
    void compact() {
        std::erase_if(entries_, [](const Entry& e) { return !e.live; });
    }

    std::deque<Entry> entries_;
    Handle nextHandle_ = 1;
    int raising_ = 0;
};

}  // namespace sc
