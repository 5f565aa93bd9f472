/*
 * Parses the arguments with CLI11 into a LaunchRequest, or into a help, version or usage-error
 * result. Validators judge single values while CLI11 parses, AssignAt and CheckServer then judge
 * combinations of options, and Finish translates the remaining texts into enums and numbers. That
 * order matters, because Finish relies on values the earlier steps have accepted. A validator's
 * function returns an empty string to accept a value and the error message to refuse it.
 */
#include "app/CommandLineParser.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "fmt/format.h"
#include "platform/room/NatsRoomConfig.h"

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
            // Reading into an unsigned type refuses a minus sign. The end test refuses trailing
            // text, so "12abc" fails although 12 was read, and a number beyond 64 bits sets the
            // fault.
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
            // NaN fails both comparisons and infinity exceeds the upper bound, so neither needs a
            // test of its own.
            double value = 0;
            const bool inside =
                CLI::detail::lexical_cast(text, value) && value >= kSlowestSpeed && value <= kFastestSpeed;
            return inside ? std::string()
                          : fmt::format("must be a number from {} to {}, not {}", kSlowestSpeed,
                                        kFastestSpeed, text);
        },
        "NUMBER");
}

// Seconds or milliseconds of a duel's faults: finite and not below `least`.
CLI::Validator AtLeast(double least) {
    // `least` is captured by value because the validator is used long after this function has
    // returned.
    return CLI::Validator(
        [least](const std::string& text) {
            double value = 0;
            // Infinity would pass the lower bound alone, hence the separate finite test.
            const bool fine =
                CLI::detail::lexical_cast(text, value) && std::isfinite(value) && value >= least;
            return fine ? std::string() : fmt::format("must be a number of at least {}, not {}", least, text);
        },
        "NUMBER");
}

CLI::Validator FrameCount() {
    return CLI::Validator(
        [](const std::string& text) {
            // Zero and negative numbers are read without a fault and then refused by the lower
            // bound; 2147483648 does not fit an int and sets the fault.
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
            // Starting at zero keeps the range test below defined even when the text could not be
            // read.
            int width = 0, height = 0;
            char x = 0, rest = 0;
            // The fourth conversion is there to fail: "1080x2340" yields 3 fields, "1080x2340px"
            // yields 4 and "1080x" yields 2, so only the first is accepted.
            const bool read =
                std::sscanf(text.c_str(), "%d%c%d%c", &width, &x, &height, &rest) == 3 && x == 'x';
            const bool sane = width >= 64 && width <= 8192 && height >= 64 && height <= 8192;
            return read && sane ? std::string() : "must be WIDTHxHEIGHT, each from 64 to 8192, not " + text;
        },
        "WxH");
}

// The address is checked here, before anything connects; a login inside it is refused, not echoed.
CLI::Validator ServerAddress() {
    return CLI::Validator(
        [](const std::string& text) {
            std::string error;
            return platform::NatsRoomConfig::CheckAddress(text, error) ? std::string() : error;
        },
        "URL");
}

// The subcommands' options write straight into the request.
struct Parser {
    // CLI11 keeps references to the members its options write into, so a Parser has to stay in
    // place from construction until parsing is done.
    CLI::App app{"Varnhold: a castle-battle game. Without a command it opens the game window.", "varnhold"};
    CLI::App* battle = nullptr;
    CLI::App* simulate = nullptr;
    CLI::App* screens = nullptr;
    CLI::App* duel = nullptr;
    // These three are kept because AssignAt recognises options in the parse order by comparing
    // pointers.
    CLI::Option* stall = nullptr;
    CLI::Option* rejoin = nullptr;
    CLI::Option* at = nullptr;
    // Every --at value in the order given; AssignAt hands them out.
    std::vector<double> atValues;
    bool showVersion = false;
    // Kept as text until Finish. Just the battle command has an option for it, so under the others
    // it stays "pve".
    std::string typeName = "pve";
    std::string windowSize;
    // Taken from NameOf so that the default is a name Finish can match.
    std::string selfName = Simulation::NameOf(Simulation::Self::Autoplay);
    LaunchRequest request;

    Parser() {
        app.fallthrough();  // --data and the window's options may follow a command too
        // Zero commands are allowed because the bare program opens the window; two at once are
        // refused, which lets the commands share fields of the request.
        app.require_subcommand(0, 1);
        app.add_option("--data", request.dataFolder, "Folder holding the game's data files");
        app.add_flag("--version", showVersion, "Print the version and exit");
        app.add_option("--screenshot", request.screenshotFile,
                       "Window: save the last frame to this PNG file");
        app.add_option("--frames", request.frames, "Window: close after this many frames")
            ->check(FrameCount());
        app.add_option("--leave-at", request.leaveAt, "Window with --frames: leave it at this frame")
            ->check(FrameCount());
        app.add_option("--leave-for", request.leaveFor,
                       "Window with --leave-at: come back after these frames")
            ->check(FrameCount());
        app.add_option("--window-size", windowSize, "Window: its size in pixels, e.g. 1080x2340")
            ->check(WindowSize());
        // Defined on the program rather than on battle, since the window uses it too; CheckServer
        // refuses it for the commands that play without a server.
        app.add_option(
               "--server", request.server,
               "Play room battles against other programs through this message server (the window's play, "
               "or battle --type pvp), nats://HOST:PORT (the login comes from VARNHOLD_NATS_* or nats.json, "
               "never from here)")
            ->check(ServerAddress());
        AddBattle();
        AddSimulate();
        AddScreens();
        AddDuel();
    }

    void AddScreens() {
        screens = app.add_subcommand(
            "screens", "Walk the menu through its windows by input and save a PNG of each into OUT_DIR");
        screens->add_option("OUT_DIR", request.screensFolder, "Folder for the pictures (made when missing)")
            ->required();
    }

    void AddBattle() {
        battle = app.add_subcommand("battle", "Play one battle (in the window unless --headless)");
        battle
            ->add_option("--type", typeName,
                         "Kind of battle (pvp: against another program, through --server)")
            ->check(CLI::IsMember({"pve", "tutorial", "pvp"}))
            ->capture_default_str();
        // The seed, like --autoplay, --headless and --verbose, writes to the same field as the
        // duel's option of that name.
        battle
            ->add_option("--seed", request.seed, "Seed of the battle's random draws (random when not given)")
            ->check(Seed());
        battle->add_flag("--autoplay", request.autoplay, "Let the autoplayer play the player's side");
        battle->add_flag("--headless", request.headless,
                         "No window: run in virtual time and print the result as one JSON line");
        battle
            ->add_option(
                "--speed", request.speed,
                "Times real time (headless: as fast as possible when not given; a room battle: 1, the same "
                "on both programs)")
            ->check(SpeedRange());
        battle->add_flag("--verbose", request.verbose, "Print the engine's log lines to stderr");
        // Zero is a valid moment for the cut, so presence is told by the optional and not by the
        // value.
        battle
            ->add_option("--drop-at", request.dropAt,
                         "A room battle: cut the connection this many battle seconds into the fight ...")
            ->check(AtLeast(0.0));
        battle->add_option("--drop-for", request.dropSeconds, "... for this many battle seconds")
            ->check(AtLeast(0.0));
    }

    // What a room battle between programs needs, and what only it takes. Empty when the request is fine.
    std::string CheckServer() const {
        const bool battleCommand = battle->parsed();
        // The server and drop rules below rest on this: a room battle needs the battle command as
        // well as the type.
        const bool pvp = battleCommand && typeName == "pvp";
        if (!request.server.empty() && (simulate->parsed() || screens->parsed() || duel->parsed()))
            return "--server: simulate, screens and duel play without a message server; room battles are "
                   "varnhold --server URL (the menu's play) or varnhold battle --type pvp --server URL";
        if (!request.server.empty() && battleCommand && !pvp)
            return "--server plays room battles: add --type pvp";
        if (pvp && request.server.empty())
            return "--type pvp is a room battle against another program: add --server nats://HOST:PORT "
                   "(varnhold duel plays two peers in one process)";
        // Unequal presence means that exactly one of the two was given.
        if (request.dropAt.has_value() != request.dropSeconds.has_value())
            return "--drop-at S and --drop-for D go together";
        // The pair test above has passed, so looking at --drop-at covers --drop-for as well.
        if (request.dropAt && !(pvp && request.headless))
            return "--drop-at and --drop-for are for a headless room battle (--type pvp --headless)";
        return {};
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
        // The names listed here must be those Simulation::NameOf returns. Finish finds the player
        // by comparing names, and one without a match would leave request.self at its default.
        simulate
            ->add_option(
                "--self", selfName,
                "Who plays the player's side: the autoplayer, the autoplayer without towers, or nobody")
            ->check(CLI::IsMember({"autoplay", "no-towers", "idle"}))
            ->capture_default_str();
    }

    void AddDuel() {
        duel = app.add_subcommand("duel", "Two peers play one room battle over the in-process room service");
        duel->add_flag("--headless", request.headless, "No window (a duel always runs headless)");
        duel->add_option("--seed", request.seed, "Seed of the duel (random when not given)")->check(Seed());
        duel->add_flag("--autoplay", request.autoplay, "Let the autoplayer play both sides");
        stall = duel->add_option("--stall", request.stallPeer, "Freeze this peer (1 or 2) ...")
                    ->check(CLI::Range(1, 2));
        rejoin = duel->add_option("--rejoin", request.rejoinPeer, "Drop this peer's connection (1 or 2) ...")
                     ->check(CLI::Range(1, 2));
        // Each --at takes one value and TakeAll keeps all occurrences instead of refusing a
        // repeat, so atValues lines up with the --at entries in the parse order.
        at = duel->add_option("--at", atValues, "... at this many seconds (after --stall and after --rejoin)")
                 ->check(AtLeast(0.0))
                 ->expected(1)
                 ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
        duel->add_option("--for", request.stallSeconds, "Seconds the stalled peer stays frozen")
            ->check(AtLeast(0.0));
        duel->add_option("--delay", request.delayMs, "Milliseconds every message between the peers takes")
            ->check(AtLeast(0.0));
        duel->add_option("--loss", request.loss, "Chance (0 to 1) that a message is lost on the way")
            ->check(CLI::Range(0.0, 1.0));
        duel->add_flag("--verbose", request.verbose, "Print both engines' log lines to stderr");
    }

    // Each --at belongs to the --stall or --rejoin given before it.
    std::string AssignAt() {
        // Walks the options as typed. For `--stall 1 --at 5 --rejoin 2 --at 9` the values are 5
        // and 9: the first goes to stallAt while the owner is --stall, the second to rejoinAt.
        size_t next = 0;
        const CLI::Option* owner = nullptr;
        for (const CLI::Option* option : duel->parse_order()) {
            if (option == stall || option == rejoin) owner = option;
            // Other options leave the owner alone, so `--stall 1 --for 3 --at 5` still gives the 5
            // to --stall.
            if (option != at) continue;
            if (owner == nullptr) return "--at must follow --stall or --rejoin";
            (owner == stall ? request.stallAt : request.rejoinAt) = atValues[next++];
            // An owner takes one time: in `--stall 1 --at 5 --at 9` the second --at finds none and
            // is refused.
            owner = nullptr;
        }
        // `--stall 1 --at 5` without --for compares true with false and is refused.
        if (request.stallPeer.has_value() !=
            (request.stallAt.has_value() && request.stallSeconds.has_value()))
            return "--stall PEER needs --at S and --for D";
        // rejoinAt is filled only behind a --rejoin, so a mismatch means its --at is missing.
        if (request.rejoinPeer.has_value() != request.rejoinAt.has_value())
            return "--rejoin PEER needs --at S";
        // The flag is demanded even though a duel has no other mode.
        if (!request.headless) return "a duel runs headless only: add --headless";
        return {};
    }

    // The help of the command being parsed, else the program's.
    std::string Usage() const {
        if (battle->parsed()) return battle->help();
        if (simulate->parsed()) return simulate->help();
        if (screens->parsed()) return screens->help();
        if (duel->parsed()) return duel->help();
        return app.help();
    }

    // Runs after the checks and reports no errors itself. Without a command, request.command keeps
    // its default.
    void Finish() {
        if (battle->parsed()) request.command = LaunchRequest::Command::Battle;
        if (simulate->parsed()) request.command = LaunchRequest::Command::Simulate;
        if (screens->parsed()) request.command = LaunchRequest::Command::Screens;
        request.type = typeName == "tutorial" ? BattleType::Tutorial
                       : typeName == "pvp"    ? BattleType::PvP
                                              : BattleType::PvE;
        // Overrides the type set just above, which is PvE for a duel because --type belongs to
        // battle.
        if (duel->parsed()) {
            request.command = LaunchRequest::Command::Duel;
            request.type = BattleType::PvP;
        }
        for (const auto self :
             {Simulation::Self::Autoplay, Simulation::Self::NoTowers, Simulation::Self::Idle})
            if (selfName == Simulation::NameOf(self)) request.self = self;
        // The result of the scan needs no test, as WindowSize has already accepted this text.
        if (!windowSize.empty())
            std::sscanf(windowSize.c_str(), "%dx%d", &request.windowWidth, &request.windowHeight);
    }
};

}  // namespace

// Expects the arguments without the program's name, since CLI11 takes each element of the list as
// an argument. The request is filled in for Status::Run; the other results carry an empty one,
// with help or an error message as text where there is something to print.
CommandLineParser::Parsed CommandLineParser::Parse(const std::vector<std::string>& arguments) {
    Parser parser;
    Parsed parsed;
    // Both help signals derive from ParseError in CLI11, so they have to be caught before it;
    // otherwise asking for help would end as a usage error.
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
    // Comes ahead of the combination checks, so --version answers even beside options that do not
    // fit together.
    if (parser.showVersion) return {Status::Version, {}, {}};
    if (parser.duel->parsed())
        if (std::string problem = parser.AssignAt(); !problem.empty())
            return {Status::UsageError, {}, problem + "\n" + parser.Usage()};
    if (std::string problem = parser.CheckServer(); !problem.empty())
        return {Status::UsageError, {}, problem + "\n" + parser.Usage()};
    // Reached once all checks have passed; the request is then copied out, as the parser ends with
    // this call.
    parser.Finish();
    return {Status::Run, parser.request, {}};
}

}  // namespace varnhold
