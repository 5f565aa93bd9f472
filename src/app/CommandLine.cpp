/*
 * Turns the program's arguments into an exit code in three steps: the parser reads them, Refusal
 * rejects combinations the parser lets through, and Launch loads the data and hands over to one
 * command's runner. A failure in parsing, checking or loading is written to err and ends the run
 * there, so a refused request never gets as far as reading data.
 */
#include "app/CommandLine.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <ostream>

#include "app/BattleCommand.h"
#include "app/CommandLineParser.h"
#include "app/DataFolder.h"
#include "app/DuelCommand.h"
#include "app/GameData.h"
#include "app/LaunchRequest.h"
#include "app/ScreensCommand.h"
#include "app/SimulateCommand.h"
#include "app/WindowSession.h"
#include "build_info.h"

namespace varnhold {

namespace {
constexpr int kUsageError = 2;

// What the parser cannot say: combinations that make no sense. Empty when the request is fine.
std::string Refusal(const LaunchRequest& request) {
    // A width above 0 means --window-size was given, since its validator admits nothing below 64.
    if (!request.WantsWindow() &&
        (!request.screenshotFile.empty() || request.frames > 0 || request.windowWidth > 0))
        return "--screenshot, --frames and --window-size are for the window; they do not go with --headless "
               "or "
               "simulate";
    // --window-size is left out of this test, so screens accepts it.
    if (request.command == LaunchRequest::Command::Screens &&
        (!request.screenshotFile.empty() || request.frames > 0))
        return "--screenshot and --frames do not go with screens: it saves one picture of each window";
    // Battle i plays seed + i: the last seed must still fit, or it would wrap round to 0.
    const uint64_t lastFirstSeed =
        std::numeric_limits<uint64_t>::max() - static_cast<uint64_t>(std::max(request.battles, 1) - 1);
    // For 10 battles the limit is 18446744073709551615 - 9 = 18446744073709551606, whose tenth
    // battle uses exactly the largest seed. The default seed 1 can't exceed the limit, as battles
    // is at most 100000, so the message may dereference the seed.
    if (request.command == LaunchRequest::Command::Simulate && request.seed.value_or(1) > lastFirstSeed)
        return fmt::format(
            "--seed {} with --battles {} runs past the largest seed; the first seed can be at most {}",
            *request.seed, request.battles, lastFirstSeed);
    return {};
}

std::unique_ptr<GameData> LoadData(const std::string& requested, std::ostream& err) {
    auto folder = DataFolder::Find(requested, DataFolder::ExecutablePath());
    if (!folder) {
        err << "varnhold: no data folder with catalogue.json found"
            << (requested.empty() ? std::string(" (use --data DIR)") : " at " + requested) << "\n";
        return nullptr;
    }
    auto loaded = GameData::Load(*folder);
    if (!loaded.data) err << "varnhold: " << loaded.error << "\n";
    // The explicit move is needed because a member of a local is not moved implicitly and a
    // unique_ptr can't be copied. After a failed load the caller tests this pointer for null.
    return std::move(loaded.data);
}

int Launch(const LaunchRequest& request, std::ostream& out, std::ostream& err) {
    // Owned here for the whole call, since the runners only receive a reference to it.
    std::unique_ptr<GameData> data = LoadData(request.dataFolder, err);
    if (!data) return kUsageError;
    switch (request.command) {
        case LaunchRequest::Command::Simulate:
            return SimulateCommand::Run(*data, request, out);
        case LaunchRequest::Command::Duel:
            return DuelCommand::Run(*data, request, out, err);
        case LaunchRequest::Command::Battle:
            if (request.headless) return BattleCommand::RunHeadless(*data, request, out, err);
            // A battle without --headless leaves the switch and opens the window session, just as
            // the Window command does.
            break;
        case LaunchRequest::Command::Screens:
            return ScreensCommand::Run(*data, request, out, err);
        case LaunchRequest::Command::Window:
            break;
    }
    return WindowSession::Run(*data, request, err);
}
}  // namespace

int CommandLine::Run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    const CommandLineParser::Parsed parsed = CommandLineParser::Parse(arguments);
    switch (parsed.status) {
        case CommandLineParser::Status::Help:
            out << parsed.text;
            return 0;
        case CommandLineParser::Status::Version:
            out << "varnhold " << build_info::Version() << "\n";
            return 0;
        case CommandLineParser::Status::UsageError:
            // No newline is added, because the parser's text already holds the complaint, a line
            // break and the usage.
            err << "varnhold: " << parsed.text;
            return kUsageError;
        case CommandLineParser::Status::Run:
            break;
    }
    if (std::string refusal = Refusal(parsed.request); !refusal.empty()) {
        err << "varnhold: " << refusal << "\n";
        return kUsageError;
    }
    return Launch(parsed.request, out, err);
}

}  // namespace varnhold
