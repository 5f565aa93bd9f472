#pragma once
// The listeners of one room client, raised in the order they were added.
#include <algorithm>
#include <vector>

#include "platform/room/IRoomCallbacks.h"

namespace varnhold::platform {

class RoomCallbackList {
public:
    // Adding twice keeps one entry: a listener hears each callback once.
    void Add(IRoomCallbacks* target) {
        if (target && !Contains(target)) targets.push_back(target);
    }
    void Remove(IRoomCallbacks* target) { std::erase(targets, target); }
    bool Contains(const IRoomCallbacks* target) const {
        return std::find(targets.begin(), targets.end(), target) != targets.end();
    }
    size_t Count() const { return targets.size(); }

    // Walks the listeners present when it began; one removed meanwhile (say, destroyed by an earlier
    // listener's reaction) is skipped, one added meanwhile hears the next callback.
    template <class F>
    void Raise(F&& call) const {
        const std::vector<IRoomCallbacks*> snapshot = targets;
        for (IRoomCallbacks* target : snapshot)
            if (Contains(target)) call(*target);
    }

private:
    std::vector<IRoomCallbacks*> targets;
};

}  // namespace varnhold::platform
