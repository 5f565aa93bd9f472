#pragma once
// The program's command line: parses the arguments and runs what they ask, returning the exit code.
#include <iosfwd>
#include <string>
#include <vector>

namespace varnhold {

class CommandLine {
public:
    // Exit codes: 0 done, 2 a usage error or unusable data.
    static int Run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);
};

}  // namespace varnhold
