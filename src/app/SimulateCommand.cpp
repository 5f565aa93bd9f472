/*
 * Turns a parsed request into simulation options, runs the battles, writes the result table and
 * returns 1 if an error was recorded.
 */
#include "app/SimulateCommand.h"

#include <algorithm>
#include <ostream>
#include <thread>

#include "app/GameData.h"
#include "app/LaunchRequest.h"
#include "frontend/Simulation.h"
#include "frontend/SimulationTable.h"

namespace varnhold {

int SimulateCommand::Run(const GameData& data, const LaunchRequest& request, std::ostream& out) {
    const int cores = static_cast<int>(std::max(std::thread::hardware_concurrency(), 1u));
    // No more jobs than battles: 4 battles on 16 cores give 4 jobs, while 0 battles still leave a
    // limit of 1.
    Simulation::Options options{.battles = request.battles,
                                .jobs = std::min(request.jobs.value_or(cores), std::max(request.battles, 1)),
                                .firstSeed = request.seed.value_or(1),
                                .self = request.self};
    const Simulation::Result result = Simulation::Run(data.scenes, options);
    out << SimulationTable::Format(result, options);
    return result.errors.empty() ? 0 : 1;
}

}  // namespace varnhold
