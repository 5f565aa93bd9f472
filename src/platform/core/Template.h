#pragma once
// A named builder of scene objects (a "prefab"): it fills a fresh object with components and children.
#include <functional>
#include <string>

namespace varnhold::platform {

class GameObject;

struct Template {
    std::string name;
    std::function<void(GameObject&)> build;
};

}  // namespace varnhold::platform
