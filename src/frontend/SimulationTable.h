#pragma once
// The text summary of a simulation: wins, endings, battle length, rewards and what each side made, then one
// line of throughput figures.
#include <string>

#include "frontend/Simulation.h"

namespace varnhold {

class SimulationTable {
public:
    // `options` says which seeds and how many threads; failed battles are listed, not averaged.
    static std::string Format(const Simulation::Result& result, const Simulation::Options& options);
    // battles=N wall_s=... battles_per_s=... sim_speed=...x
    static std::string Throughput(const Simulation::Result& result);
};

}  // namespace varnhold
