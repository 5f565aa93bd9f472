#include "account/GameConstant.h"

#include <string>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/random/Random.h"

namespace varnhold {

namespace {

// A draw that lies outside [0, count) (a scripted source does not check) is folded back into it, so a
// name always exists and the number never reaches four digits.
int32_t Fold(int32_t value, int32_t count) { return ((value % count) + count) % count; }

}  // namespace

std::string GameConstant::GetBotName() {
    platform::Engine* engine = platform::Engine::Current();
    if (engine == nullptr) {
        platform::Debug::LogError("GetBotName: no engine to draw from");
        return std::string(BotNames[0]) + "0";
    }
    return GetBotName(engine->random());
}

std::string GameConstant::GetBotName(platform::Random& random) {
    constexpr int32_t nameCount = static_cast<int32_t>(BotNames.size());
    int32_t index = Fold(random.Range(0, nameCount), nameCount);
    int32_t number = Fold(random.Range(0, 1000), 1000);
    return std::string(BotNames[static_cast<size_t>(index)]) + std::to_string(number);
}

}  // namespace varnhold
