#include "app/CommandLineParser.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <climits>
#include <cstdint>
#include <cstdio>

#include "fmt/format.h"

namespace varnhold {

namespace {
// Every battle's report is kept until the table is printed; beyond these a typo would exhaust memory or
// threads.
constexpr int kMostBattles = 100'000;
constexpr int kMostJobs = 256;
// Times real time. Slower than this a battle's pacing would wait longer than a clock can count; faster,
// the window would step the engine more often per drawn frame than a frame can take.
constexpr double kSlowestSpeed = 0.001;
constexpr double kFastestSpeed = 10'000;

// A seed is a whole number that fits 64 bits; CLI11 would read "-4" as a huge unsigned one.
CLI::Validator Seed() {
    return CLI::Validator(
        [](const std::string& text) {
            uint64_t value = 0;
            const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), value);
            const bool whole = fault == std::errc() && end == text.data() + text.size();
            return whole ? std::string()
                         : "must be a whole number from 0 to 18446744073709551615, not " + text;
        },
        "SEED");
}

// CLI11's own range checks name the largest double in their messages; these say the range plainly.
CLI::Validator SpeedRange() {
    return CLI::Validator(
        [](const std::string& text) {
            double value = 0;
            const bool inside =
                CLI::detail::lexical_cast(text, value) && value >= kSlowestSpeed && value <= kFastestSpeed;
            return inside ? std::string()
                          : fmt::format("must be a number from {} to {}, not {}", kSlowestSpeed,
                                        kFastestSpeed, text);
        },
        "NUMBER");
}

CLI::Validator FrameCount() {
    return CLI::Validator(
        [](const std::string& text) {
            int value = 0;
            const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), value);
            const bool whole = fault == std::errc() && end == text.data() + text.size() && value >= 1;
            return whole ? std::string()
                         : fmt::format("must be a whole number from 1 to {}, not {}", INT_MAX, text);
        },
        "FRAMES");
}

// WIDTHxHEIGHT in pixels, each from 64 to 8192.
CLI::Validator WindowSize() {
    return CLI::Validator(
        [](const std::string& text) {
            int width = 0, height = 0;
            char x = 0, rest = 0;
            const bool read =
                std::sscanf(text.c_str(), "%d%c%d%c", &width, &x, &height, &rest) == 3 && x == 'x';
            const bool sane = width >= 64 && width <= 8192 && height >= 64 && height <= 8192;
            return read && sane ? std::string() : "must be WIDTHxHEIGHT, each from 64 to 8192, not " + text;
        },
        "WxH");
}

// The subcommands' options write straight into the request.
struct Parser {
    CLI::App app{"Varnhold: a castle-battle game. Without a command it opens the game window.", "varnhold"};
    CLI::App* battle = nullptr;
    CLI::App* simulate = nullptr;
    bool showVersion = false;
    std::string typeName = "pve";
    std::string windowSize;
    std::string selfName = Simulation::NameOf(Simulation::Self::Autoplay);
    LaunchRequest request;

    Parser() {
        app.fallthrough();  // --data and the window's options may follow a command too
        app.require_subcommand(0, 1);
        app.add_option("--data", request.dataFolder, "Folder holding the game's data files");
        app.add_flag("--version", showVersion, "Print the version and exit");
        app.add_option("--screenshot", request.screenshotFile,
                       "Window: save the last frame to this PNG file");
        app.add_option("--frames", request.frames, "Window: close after this many frames")
            ->check(FrameCount());
        app.add_option("--window-size", windowSize, "Window: its size in pixels, e.g. 1080x2340")
            ->check(WindowSize());
        AddBattle();
        AddSimulate();
    }

    void AddBattle() {
        battle = app.add_subcommand("battle", "Play one battle (in the window unless --headless)");
        battle->add_option("--type", typeName, "Kind of battle")
            ->check(CLI::IsMember({"pve", "tutorial"}))
            ->capture_default_str();
        battle
            ->add_option("--seed", request.seed, "Seed of the battle's random draws (random when not given)")
            ->check(Seed());
        battle->add_flag("--autoplay", request.autoplay, "Let the autoplayer play the player's side");
        battle->add_flag("--headless", request.headless,
                         "No window: run in virtual time and print the result as one JSON line");
        battle
            ->add_option("--speed", request.speed,
                         "Times real time (headless: as fast as possible when not given)")
            ->check(SpeedRange());
        battle->add_flag("--verbose", request.verbose, "Print the engine's log lines to stderr");
    }

    void AddSimulate() {
        simulate = app.add_subcommand("simulate", "Play many autoplayed headless battles and sum them up");
        simulate->add_option("--battles", request.battles, "Number of battles")
            ->required()
            ->check(CLI::Range(1, kMostBattles));
        simulate->add_option("--jobs", request.jobs, "Threads (default: the machine's hardware threads)")
            ->check(CLI::Range(1, kMostJobs));
        simulate
            ->add_option("--seed", request.seed,
                         "Seed of the first battle; battle i uses seed + i (default 1)")
            ->check(Seed());
        simulate
            ->add_option(
                "--self", selfName,
                "Who plays the player's side: the autoplayer, the autoplayer without towers, or nobody")
            ->check(CLI::IsMember({"autoplay", "no-towers", "idle"}))
            ->capture_default_str();
    }

    // The help of the command being parsed, else the program's.
    std::string Usage() const {
        if (battle->parsed()) return battle->help();
        if (simulate->parsed()) return simulate->help();
        return app.help();
    }

    void Finish() {
        if (battle->parsed()) request.command = LaunchRequest::Command::Battle;
        if (simulate->parsed()) request.command = LaunchRequest::Command::Simulate;
        request.type = typeName == "tutorial" ? BattleType::Tutorial : BattleType::PvE;
        for (const auto self :
             {Simulation::Self::Autoplay, Simulation::Self::NoTowers, Simulation::Self::Idle})
            if (selfName == Simulation::NameOf(self)) request.self = self;
        if (!windowSize.empty())
            std::sscanf(windowSize.c_str(), "%dx%d", &request.windowWidth, &request.windowHeight);
    }
};

}  // namespace

CommandLineParser::Parsed CommandLineParser::Parse(const std::vector<std::string>& arguments) {
    Parser parser;
    Parsed parsed;
    try {
        std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());  // CLI11 pops from the back
        parser.app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        return {Status::Help, {}, parser.app.help()};
    } catch (const CLI::CallForAllHelp&) {
        return {Status::Help, {}, parser.app.help("", CLI::AppFormatMode::All)};
    } catch (const CLI::ParseError& e) {
        return {Status::UsageError, {}, std::string(e.what()) + "\n" + parser.Usage()};
    }
    if (parser.showVersion) return {Status::Version, {}, {}};
    parser.Finish();
    return {Status::Run, parser.request, {}};
}

}  // namespace varnhold
