#pragma once
// Reads the program's arguments into a launch request, or into the help, version or usage-error answer.
#include <string>
#include <vector>

#include "app/LaunchRequest.h"

namespace varnhold {

class CommandLineParser {
public:
    enum class Status { Run, Help, Version, UsageError };
    struct Parsed {
        Status status = Status::Run;
        LaunchRequest request;  // for Run
        std::string text;       // the help, or the complaint followed by the usage
    };

    static Parsed Parse(const std::vector<std::string>& arguments);
};

}  // namespace varnhold
