#pragma once
// The runtime's index of its components by registered class, kept as components are added
// (SceneObject::AddComponent) and freed (~Component): class lookups answer from it without
// walking the scene.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace sc {

class Component;
class TypeInfo;

class ComponentIndex {
  public:
    void add(Component& component);
    void remove(Component& component);
    // Forgets every list and takes no more (the runtime shutting down).
    void stop();

    // True when some component of a class that `is` accepts may answer a lookup: one not being
    // destroyed, and live unless `includeInactive`. `slot` (from nextQuerySlot, one per lookup
    // kind) memoises which classes match.
    bool mayHold(std::size_t slot, bool (*is)(Component*), bool includeInactive) const;
    static std::size_t nextQuerySlot();

    // Whether some component of this class was ever listed.
    bool lists(const TypeInfo& type) const { return classSlot_.contains(&type); }
    // Every component of exactly this class (none for a class never listed), ordered by `before`.
    // `orderEpoch` grows whenever the hierarchy order may have changed: a list ordered at the same epoch with
    // nothing added since is not sorted again.
    const std::vector<Component*>& ofClass(const TypeInfo& type, std::uint64_t orderEpoch,
                                           bool (*before)(const Component&, const Component&));

  private:
    struct ClassList {
        std::vector<Component*> items;  // null where a component was freed, until compacted
        std::size_t holes = 0;
        bool added = false;           // an item came in since the list was last put in order
        std::uint64_t orderedAt = 0;  // the order epoch then
    };
    struct ClassQuery {
        std::size_t seen = 0;                // class lists looked at so far
        std::vector<std::size_t> matching;   // lists of a class the query accepts
        std::vector<std::size_t> undecided;  // lists that were empty when looked at
    };
    static void compact(ClassList& list);

    std::unordered_map<const TypeInfo*, std::size_t> classSlot_;
    std::vector<std::unique_ptr<ClassList>> classLists_;
    mutable std::vector<ClassQuery> queries_;
    bool indexing_ = true;
};

}  // namespace sc
