#pragma once
// The live components of one kind in an engine (cameras, colliders, canvases), kept in enabling order.
#include <algorithm>
#include <cstdint>
#include <vector>

namespace varnhold::platform {

template <class T>
class ComponentList {
public:
    // `order` comes from the first time the component was enabled, so lists keep creation order.
    void Add(T* item, uint64_t order) {
        if (!item || Contains(item)) return;
        auto at =
            std::find_if(entries.begin(), entries.end(), [order](const Entry& e) { return e.order > order; });
        entries.insert(at, Entry{item, order});
    }
    void Remove(T* item) {
        std::erase_if(entries, [item](const Entry& e) { return e.item == item; });
    }
    bool Contains(const T* item) const {
        return std::any_of(entries.begin(), entries.end(), [item](const Entry& e) { return e.item == item; });
    }
    // A copy, so that callers may enable or disable components while they walk it.
    std::vector<T*> Items() const {
        std::vector<T*> items;
        items.reserve(entries.size());
        for (const Entry& e : entries) items.push_back(e.item);
        return items;
    }
    size_t size() const { return entries.size(); }

private:
    struct Entry {
        T* item;
        uint64_t order;
    };
    std::vector<Entry> entries;
};

}  // namespace varnhold::platform
