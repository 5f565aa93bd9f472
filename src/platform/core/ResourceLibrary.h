#pragma once
// Templates by path ("Mob/MobPref/<name>", "DisconnectTrigger", ...), registered once and looked up by name.
#include <map>
#include <string>
#include <string_view>

#include "platform/core/Template.h"

namespace varnhold::platform {

class LogSink;

class ResourceLibrary {
public:
    explicit ResourceLibrary(LogSink& log) : log(log) {}

    // A later registration under the same path replaces the earlier one.
    void Register(std::string path, Template entry);
    // Null, with one error line, when no template has that path.
    const Template* Load(std::string_view path) const;
    bool Contains(std::string_view path) const { return entries.find(path) != entries.end(); }

private:
    std::map<std::string, Template, std::less<>> entries;
    LogSink& log;
};

}  // namespace varnhold::platform
