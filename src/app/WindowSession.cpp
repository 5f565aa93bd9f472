#include "app/WindowSession.h"

#include <cstdlib>
#include <optional>
#include <ostream>
#include <random>
#include <string>

#include "app/GameData.h"
#include "app/LaunchRequest.h"
#include "frontend/GameDevice.h"
#include "frontend/HeadlessBattle.h"
#include "frontend/audio/SdlAudioOutput.h"
#include "frontend/window/GameWindow.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/room/NatsRoomClient.h"
#include "platform/room/NatsRoomConfig.h"

namespace varnhold {

namespace {
constexpr int kNoWindow = 2;
constexpr int kSetUpFailed = 1;
constexpr int kUsage = 2;

// Without a display the video library falls back to drawing off screen, which would run a game nobody sees;
// naming a video driver ($SDL_VIDEODRIVER) asks for that on purpose.
bool DisplayNamed() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        const char* value = std::getenv(name);
        // A variable that is set but empty counts as not set.
        if (value != nullptr && value[0] != '\0') return true;
    }
    return false;
}

// The sound card, or none with one warning: the game then runs silent.
std::unique_ptr<SdlAudioOutput> OpenSound(std::ostream& err) {
    std::string error;
    std::unique_ptr<SdlAudioOutput> output = SdlAudioOutput::Open(error);
    if (!output) err << "varnhold: no audio device (" << error << "); running silent\n";
    return output;
}

WindowOptions OptionsOf(const LaunchRequest& request, uint64_t seed) {
    WindowOptions options;
    options.screenshotFile = request.screenshotFile;
    options.frames = request.frames;
    options.leaveAt = request.leaveAt;
    options.leaveFor = request.leaveFor;
    options.speed = request.speed.value_or(1.0);
    options.autoplay = request.autoplay;
    // Derived from the battle seed, so giving the same seed also gives the autoplayer the same
    // seed.
    options.autoplaySeed = HeadlessBattle::AutoplayerSeed(seed);
    return options;
}
}  // namespace

std::unique_ptr<GameWindow> WindowSession::OpenWindow(const LaunchRequest& request, std::ostream& err) {
    // Checked before the window library is touched, because opening could succeed off screen
    // without a display.
    if (!DisplayNamed()) {
        err << "varnhold: cannot open a window: no display ($DISPLAY and $WAYLAND_DISPLAY are not set); run "
               "with --headless to play without one\n";
        return nullptr;
    }
    std::string error;
    std::unique_ptr<GameWindow> window = GameWindow::Open({request.windowWidth, request.windowHeight}, error);
    if (!window) err << "varnhold: " << error << "\n";
    return window;
}

int WindowSession::Run(const GameData& data, const LaunchRequest& request, std::ostream& err) {
    std::unique_ptr<GameWindow> window = OpenWindow(request, err);
    if (!window) return kNoWindow;
    std::string error;
    const uint64_t seed = request.seed.value_or(std::random_device{}());
    // Before the device, which it outlives: the device's audio sources play through it.
    std::unique_ptr<SdlAudioOutput> sound = OpenSound(err);
    GameDevice device(data.scenes, platform::EngineOptions{
                                       .seed = seed, .prefsFile = platform::PlayerPrefs::DefaultFile()});
    device.engine().Log().SetEcho(request.verbose);
    device.engine().SetAudioOutput(sound.get());
    // The log line was written while the device was made, before any echo: the player hears it here.
    if (const std::string& problem = device.engine().Prefs().LoadProblem(); !problem.empty())
        err << "varnhold: " << problem << "\n";
    device.engine().SetPurchaseCatalog(data.products);
    if (!request.server.empty()) {
        std::optional<platform::NatsRoomConfig> online =
            platform::NatsRoomConfig::Load(request.server, error);
        if (!online) {
            err << "varnhold: --server: " << error << "\n";
            return kUsage;
        }
        device.UseRoomService(std::make_unique<platform::NatsRoomClient>(*online, &device.engine().Log()));
    }
    // A room battle starts from the menu's matchmaking, each visit of the menu anew.
    const bool roomBattles =
        request.command == LaunchRequest::Command::Battle && request.type == BattleType::PvP;
    if (roomBattles) device.SearchRoomBattlesFromMenu();
    if (!device.StartMenu(error)) {
        err << "varnhold: " << error << "\n";
        return kSetUpFailed;
    }
    // `battle` plays battles one after another; the program's own window opens on the menu.
    if (request.command == LaunchRequest::Command::Battle && !roomBattles) {
        if (!device.StartBattle(request.type, error)) {
            err << "varnhold: " << error << "\n";
            return kSetUpFailed;
        }
        device.RestartBattlesAfterMenu(request.type);
    }
    const int code = window->Run(device, OptionsOf(request, seed), err);
    device.engine().Prefs().Save();
    return code;
}

int WindowSession::RunScripted(const GameData& data, const LaunchRequest& request, WindowScript& script,
                               std::ostream& err) {
    std::unique_ptr<GameWindow> window = OpenWindow(request, err);
    if (!window) return kNoWindow;
    // A first start on a fresh installation, the same every run.
    GameDevice device(data.scenes, platform::EngineOptions{.seed = request.seed.value_or(1)});
    device.engine().Log().SetEcho(request.verbose);
    device.engine().SetPurchaseCatalog(data.products);
    std::string error;
    if (!device.StartMenu(error)) {
        err << "varnhold: " << error << "\n";
        return kSetUpFailed;
    }
    WindowOptions options;
    // Only a pointer is passed: the caller keeps the script and can read its outcome after the
    // loop returns.
    options.script = &script;
    return window->Run(device, options, err);
}

}  // namespace varnhold
