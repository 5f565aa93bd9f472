/*
 * Sends text to the log of the engine current on this thread, and to stderr when there is none, so
 * logging outside a step still prints.
 */
#include "platform/core/Debug.h"

#include <iostream>

#include "platform/core/Engine.h"

namespace varnhold::platform {

void Debug::Log(std::string_view text) {
    if (Engine* engine = Engine::Current())
        engine->Log().Info(text);
    else
        std::cerr << text << '\n';
}

void Debug::LogError(std::string_view text) {
    if (Engine* engine = Engine::Current())
        engine->Log().Error(text);
    else
        std::cerr << "error: " << text << '\n';
}

}  // namespace varnhold::platform
