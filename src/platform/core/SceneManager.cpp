/*
 * Keeps the registered scenes and at most one pending load. The load calls only record a request,
 * and TakePending later hands out its entry: at once for a plain load, on a later call for an
 * async one. A new request for a known scene replaces the pending one.
 */
#include "platform/core/SceneManager.h"

namespace varnhold::platform {

void SceneManager::Register(int index, std::string name, Builder builder) {
    scenes.push_back({{index, std::move(name)}, std::move(builder)});
}

std::optional<size_t> SceneManager::Find(int index) const {
    for (size_t i = 0; i < scenes.size(); ++i)
        if (scenes[i].info.index == index) return i;
    return std::nullopt;
}

std::optional<size_t> SceneManager::Find(const std::string& name) const {
    for (size_t i = 0; i < scenes.size(); ++i)
        if (scenes[i].info.name == name) return i;
    return std::nullopt;
}

bool SceneManager::Queue(std::optional<size_t> entry) {
    if (!entry) return false;  // an unknown scene leaves any earlier request in place
    pending = entry;
    // Clears the replaced request's operation, so LoadSceneAsync must set its own after queueing.
    pendingAsync = nullptr;
    return true;
}

bool SceneManager::LoadScene(int index) { return Queue(Find(index)); }

bool SceneManager::LoadScene(const std::string& name) { return Queue(Find(name)); }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int index) {
    if (!LoadScene(index)) return nullptr;
    pendingAsync = std::make_shared<AsyncOperation>();
    asyncRequestedFrames = 0;
    return pendingAsync;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    if (!LoadScene(name)) return nullptr;
    pendingAsync = std::make_shared<AsyncOperation>();
    asyncRequestedFrames = 0;
    return pendingAsync;
}

const SceneManager::Entry* SceneManager::TakePending() {
    if (!pending) return nullptr;
    if (pendingAsync) {
        // A background load takes at least one whole frame and waits for activation.
        pendingAsync->progress = 0.9f;
        // The first call sees 0 and returns null even if activation is allowed; the second sees 1
        // and depends on activation alone.
        if (asyncRequestedFrames++ == 0 || !pendingAsync->allowSceneActivation) return nullptr;
    }
    // Points into scenes, so a later Register may invalidate it.
    const Entry* entry = &scenes[*pending];
    pending.reset();
    if (pendingAsync) {
        pendingAsync->progress = 1;
        pendingAsync->isDone = true;
        pendingAsync = nullptr;
    }
    return entry;
}

}  // namespace varnhold::platform
