#pragma once
// The values one view sends in its periodic state update: written in order by the owner, read back in order.
#include <cstddef>
#include <span>
#include <utility>
#include <variant>
#include <vector>

#include "platform/room/RemoteArg.h"

namespace varnhold::platform {

class ViewStream {
public:
    ViewStream() = default;
    explicit ViewStream(std::vector<RemoteArg> values) : items(std::move(values)) {}

    // Built in place: one value of the variant's types.
    template <class T>
    void Write(T&& value) {
        items.emplace_back(std::forward<T>(value));
    }

    // Takes the next value when it has type T; false (and the cursor stays) at the end or on another type,
    // so a reader facing a stream of an older layout keeps its state instead of crashing.
    template <class T>
    bool Read(T& out) {
        if (cursor >= items.size()) return false;
        const T* value = std::get_if<T>(&items[cursor]);
        if (!value) return false;
        out = *value;
        ++cursor;
        return true;
    }

    // Starts over with these values, keeping the storage: one stream object serves many updates.
    void Assign(std::span<const RemoteArg> values) {
        items.assign(values.begin(), values.end());
        cursor = 0;
    }
    void Clear() { Assign({}); }

    const std::vector<RemoteArg>& Values() const { return items; }
    size_t Size() const { return items.size(); }
    bool Empty() const { return items.empty(); }
    size_t Remaining() const { return items.size() - cursor; }

private:
    std::vector<RemoteArg> items;
    size_t cursor = 0;
};

}  // namespace varnhold::platform
