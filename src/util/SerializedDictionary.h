#pragma once
// A dictionary the editor can store: the program uses the map, the data file holds two parallel lists.
#include <cstddef>
#include <map>
#include <utility>
#include <vector>

namespace varnhold {

// Enumeration follows insertion order (a replaced value keeps its key's place), so storing and every
// walk over the table are the same on every run.
template <class TKey, class TValue>
class SerializedDictionary {
public:
    using Entry = std::pair<TKey, TValue>;

    std::vector<TKey> keyData;
    std::vector<TValue> valueData;

    virtual ~SerializedDictionary() = default;

    // Fills the two lists from the dictionary, in enumeration order.
    void OnBeforeSerialize() {
        keyData.clear();
        valueData.clear();
        keyData.reserve(entries.size());
        valueData.reserve(entries.size());
        for (const Entry& entry : entries) {
            keyData.push_back(entry.first);
            valueData.push_back(entry.second);
        }
    }

    // Rebuilds the dictionary from the lists: only paired entries count, a repeated key keeps its later
    // value.
    void OnAfterDeserialize() {
        Clear();
        const size_t paired = keyData.size() < valueData.size() ? keyData.size() : valueData.size();
        for (size_t i = 0; i < paired; ++i) Set(keyData[i], valueData[i]);
    }

    // Adds the entry or replaces the value of an existing key.
    void Set(const TKey& key, TValue value) {
        if (TValue* existing = Find(key)) {
            *existing = std::move(value);
            return;
        }
        index.emplace(key, entries.size());
        entries.emplace_back(key, std::move(value));
    }
    // False, leaving the dictionary as it was, when the key is present already.
    bool TryAdd(const TKey& key, TValue value) {
        if (ContainsKey(key)) return false;
        Set(key, std::move(value));
        return true;
    }
    // The value of the key, added default-constructed when missing.
    TValue& operator[](const TKey& key) {
        if (TValue* existing = Find(key)) return *existing;
        Set(key, TValue{});
        return entries.back().second;
    }
    bool Remove(const TKey& key) {
        auto it = index.find(key);
        if (it == index.end()) return false;
        entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(it->second));
        Reindex();
        return true;
    }
    void Clear() {
        entries.clear();
        index.clear();
    }

    bool ContainsKey(const TKey& key) const { return index.count(key) != 0; }
    // Null when the key is missing.
    TValue* Find(const TKey& key) { return const_cast<TValue*>(std::as_const(*this).Find(key)); }
    const TValue* Find(const TKey& key) const {
        auto it = index.find(key);
        return it == index.end() ? nullptr : &entries[it->second].second;
    }
    bool TryGetValue(const TKey& key, TValue& value) const {
        const TValue* found = Find(key);
        if (found) value = *found;
        return found != nullptr;
    }

    size_t Count() const { return entries.size(); }
    auto begin() const { return entries.cbegin(); }
    auto end() const { return entries.cend(); }

private:
    void Reindex() {
        index.clear();
        for (size_t i = 0; i < entries.size(); ++i) index.emplace(entries[i].first, i);
    }

    std::vector<Entry> entries;
    std::map<TKey, size_t> index;
};

}  // namespace varnhold
