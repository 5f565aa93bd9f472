#pragma once
// What the account draws on from its device: the catalogue, the gateway, preferences, log, clock and sound.
#include <functional>
#include <memory>

#include "account/catalogue/Catalogue.h"
#include "platform/time/DateTime.h"

namespace varnhold {

namespace platform {
class LogSink;
class PlayerPrefs;
}  // namespace platform
class FirestorManager;

struct AccountServices {
    std::shared_ptr<const Catalogue> catalogue;
    // When null the account reports to a gateway of its own, which does nothing.
    FirestorManager* gateway = nullptr;
    platform::PlayerPrefs* prefs = nullptr;
    platform::LogSink* log = nullptr;
    // Local "now"; the engine's clock in the game, a settable one in tests.
    std::function<platform::DateTime()> clock;
    // Plays the sound of coins coming in.
    std::function<void()> moneySound;
};

}  // namespace varnhold
