/*
 * Keeps templates by path and finds them again, logging an error on a miss.
 */
#include "platform/core/ResourceLibrary.h"

#include "platform/log/LogSink.h"

namespace varnhold::platform {

void ResourceLibrary::Register(std::string path, Template entry) {
    if (entry.name.empty()) {
        // An unnamed entry takes its last path segment: "Mob/MobPref/Rat" gives "Rat", and "Rat"
        // stays whole.
        auto slash = path.find_last_of('/');
        entry.name = slash == std::string::npos ? path : path.substr(slash + 1);
    }
    entries.insert_or_assign(std::move(path), std::move(entry));
}

const Template* ResourceLibrary::Load(std::string_view path) const {
    auto it = entries.find(path);
    if (it != entries.end()) return &it->second;
    log.Error("no template at path \"" + std::string(path) + "\"");
    return nullptr;
}

}  // namespace varnhold::platform
