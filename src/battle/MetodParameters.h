#pragma once
// A remote call kept by name with its arguments; the intercepter's storage of them is never filled.
#include <string>
#include <vector>

#include "platform/room/RemoteArg.h"

namespace varnhold {

struct MetodParameters {
    std::string name;
    std::vector<platform::RemoteArg> parameters;
};

}  // namespace varnhold
