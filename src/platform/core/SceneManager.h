#pragma once
// The scenes of the program by index and name; loads happen at the end of a frame, never mid-frame.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/events/Event.h"

namespace varnhold::platform {

class Engine;

struct SceneInfo {
    int index = -1;
    std::string name;
};

// A background load: finishes at the end of a later frame, once activation is allowed.
struct AsyncOperation {
    bool isDone = false;
    float progress = 0;
    bool allowSceneActivation = true;
};

class SceneManager {
public:
    using Builder = std::function<void(Engine&)>;

    void Register(int index, std::string name, Builder builder);

    // Returns false (nothing queued) for an unknown scene.
    bool LoadScene(int index);
    bool LoadScene(const std::string& name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int index);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);

    const SceneInfo& GetActiveScene() const { return active; }
    int sceneCountInBuildSettings() const { return static_cast<int>(scenes.size()); }

    // Raised after a loaded scene's objects are awake and enabled, before their Start.
    Event<const SceneInfo&> sceneLoaded;

private:
    friend class Engine;
    struct Entry {
        SceneInfo info;
        Builder build;
    };
    std::optional<size_t> Find(int index) const;
    std::optional<size_t> Find(const std::string& name) const;
    bool Queue(std::optional<size_t> entry);
    // The engine asks at the end of each frame which scene to build now, if any.
    const Entry* TakePending();

    std::vector<Entry> scenes;
    std::optional<size_t> pending;  // index into scenes
    std::shared_ptr<AsyncOperation> pendingAsync;
    int64_t asyncRequestedFrames = 0;
    SceneInfo active;
};

}  // namespace varnhold::platform
