/*
 * Keeps one list of components per registered class, so lookups need not walk the scene. Adding
 * appends, removing leaves a null hole, and ofClass closes the holes and sorts only when asked.
 * Each component stores its place in its list, so whatever moves items must rewrite classIndex_.
 */
#include "platform/core/ComponentIndex.h"

#include <algorithm>
#include <atomic>

#include "platform/core/Component.h"

namespace sc {

std::size_t ComponentIndex::nextQuerySlot() {
    static std::atomic<std::size_t> next{0};
    return next++;
}

void ComponentIndex::stop() {
    // Components freed later still call remove, which now returns at once.
    indexing_ = false;
    classLists_.clear();
    classSlot_.clear();
}

void ComponentIndex::add(Component& component) {
    if (!indexing_) return;
    // The slot is the list count before the push, so it is the index the new list gets.
    auto [it, added] = classSlot_.try_emplace(component.type_, classLists_.size());
    if (added) classLists_.push_back(std::make_unique<ClassList>());
    // Sorted on the next query; a component added to an object already numbered usually
    // lands last anyway.
    ClassList& list = *classLists_[it->second];
    component.classIndex_ = list.items.size();
    list.items.push_back(&component);
    list.added = true;
}

void ComponentIndex::compact(ClassList& list) {
    if (list.holes == 0) return;
    std::erase(list.items, nullptr);
    list.holes = 0;
    for (std::size_t i = 0; i < list.items.size(); ++i)
        list.items[i]->classIndex_ = i;
}

void ComponentIndex::remove(Component& component) {
    if (!indexing_) return;
    const auto it = classSlot_.find(component.type_);
    if (it == classSlot_.end()) return;
    // Its slot is emptied, not closed: the list closes its holes once they are half of it (or
    // when it is next asked for), so freeing is constant time and the order stays.
    ClassList& list = *classLists_[it->second];
    std::size_t at = component.classIndex_;
    // The stored place is checked before use; on a mismatch the list is searched, and an unlisted
    // component changes nothing.
    if (at >= list.items.size() || list.items[at] != &component) {
        const auto found = std::find(list.items.begin(), list.items.end(), &component);
        if (found == list.items.end()) return;
        at = static_cast<std::size_t>(found - list.items.begin());
    }
    list.items[at] = nullptr;
    ++list.holes;
    // Trims holes at the end. Removing B from [A, null, B] makes two holes, and both are popped,
    // leaving [A].
    while (!list.items.empty() && !list.items.back()) {
        list.items.pop_back();
        --list.holes;
    }
    // Strictly more than half: 2 holes in 4 items stay, 3 are closed.
    if (list.holes * 2 > list.items.size()) compact(list);
}

bool ComponentIndex::mayHold(std::size_t slot, bool (*is)(Component*), bool includeInactive) const {
    // The memo is mutable, so this const lookup writes to it.
    if (slot >= queries_.size()) queries_.resize(slot + 1);
    ClassQuery& q = queries_[slot];
    for (; q.seen < classLists_.size(); ++q.seen)
        q.undecided.push_back(q.seen);
    // A class is decided by its first instance: every instance of a list has the same class.
    std::erase_if(q.undecided, [&](std::size_t list) {
        const auto& items = classLists_[list]->items;
        const auto first = std::find_if(items.begin(), items.end(), [](const Component* c) { return c; });
        // With no instance to test, the class stays undecided and is tried again on the next call.
        if (first == items.end()) return false;
        if (is(*first)) q.matching.push_back(list);
        return true;
    });
    for (const std::size_t list : q.matching) {
        for (const Component* c : classLists_[list]->items) {
            if (c && (includeInactive ? !c->destroying_ : c->isActiveAndEnabled())) return true;
        }
    }
    return false;
}

const std::vector<Component*>& ComponentIndex::ofClass(const TypeInfo& type, std::uint64_t orderEpoch,
                                                       bool (*before)(const Component&, const Component&)) {
    static const std::vector<Component*> none;
    const auto it = classSlot_.find(&type);
    if (it == classSlot_.end()) return none;
    ClassList& list = *classLists_[it->second];
    // Must come before sorting, because the comparison dereferences every item.
    compact(list);
    if (list.added || list.orderedAt != orderEpoch) {
        const auto less = [before](const Component* a, const Component* b) { return before(*a, *b); };
        // A removal keeps the order, so only an addition or a new epoch leads here, and a list
        // still in order costs one pass.
        if (!std::is_sorted(list.items.begin(), list.items.end(), less)) {
            std::sort(list.items.begin(), list.items.end(), less);
            for (std::size_t i = 0; i < list.items.size(); ++i)
                list.items[i]->classIndex_ = i;
        }
        list.added = false;
        list.orderedAt = orderEpoch;
    }
    // This is the index's own list, not a copy: adding or removing a component of this class
    // changes it under a caller still iterating.
    return list.items;
}

}  // namespace sc
