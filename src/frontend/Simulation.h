#pragma once
// Plays many autoplayed headless battles on several threads, one engine per battle; battle i has seed
// first + i, and its result does not depend on the number of threads.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frontend/BattleReport.h"

namespace varnhold {

struct SceneAssets;

class Simulation {
public:
    // Who plays the player's side: the autoplayer, the autoplayer that never builds a tower, or nobody.
    enum class Self { Autoplay, NoTowers, Idle };

    struct Options {
        int battles = 1;
        int jobs = 1;  // threads; never more than there are battles
        uint64_t firstSeed = 1;
        Self self = Self::Autoplay;
    };
    struct Result {
        // In seed order; an empty entry is a battle that failed, with its message in `errors`.
        std::vector<std::optional<BattleReport>> reports;
        std::vector<std::string> errors;
        double wallSeconds = 0;
    };

    static Result Run(const std::shared_ptr<const SceneAssets>& assets, const Options& options);
    // "autoplay", "no-towers", "idle": the names the command line takes.
    static const char* NameOf(Self self);
};

}  // namespace varnhold
