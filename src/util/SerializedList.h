/*
 * Wraps a vector and copies it whole to and from a public list around storage. The two are
 * separate, so changes to one reach the other only through the two serialisation hooks.
 */
#pragma once
// A list the editor can store: the program uses the list, the data file holds `valueData`.
#include <cstddef>
#include <utility>
#include <vector>

namespace varnhold {

template <class TValue>
class SerializedList {
public:
    std::vector<TValue> valueData;

    virtual ~SerializedList() = default;

    // Replaces the earlier contents of valueData, including edits not yet loaded by
    // OnAfterDeserialize.
    void OnBeforeSerialize() { valueData.assign(items.begin(), items.end()); }
    void OnAfterDeserialize() { items.assign(valueData.begin(), valueData.end()); }

    void Add(TValue value) { items.push_back(std::move(value)); }
    void Clear() { items.clear(); }
    size_t Count() const { return items.size(); }
    // The index is not checked; it must be below Count().
    TValue& operator[](size_t i) { return items[i]; }
    const TValue& operator[](size_t i) const { return items[i]; }
    std::vector<TValue>& Items() { return items; }
    const std::vector<TValue>& Items() const { return items; }
    auto begin() { return items.begin(); }
    auto end() { return items.end(); }
    auto begin() const { return items.cbegin(); }
    auto end() const { return items.cend(); }

private:
    std::vector<TValue> items;
};

}  // namespace varnhold
