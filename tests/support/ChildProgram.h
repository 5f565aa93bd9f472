#pragma once
// A program a test starts: its stdout and stderr collected as they arrive, and killed (SIGKILL) with its
// whole process group when the object goes, so no test leaves a child behind.
#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace varnhold::testing {

class ChildProgram {
public:
    using Duration = std::chrono::steady_clock::duration;

    // `environment`: "NAME=VALUE" entries added to (or replacing in) this process's own.
    ChildProgram(std::vector<std::string> arguments, std::vector<std::string> environment);
    ~ChildProgram();
    ChildProgram(const ChildProgram&) = delete;
    ChildProgram& operator=(const ChildProgram&) = delete;

    bool Start(std::string& error);
    // Collects output until `text` shows on stderr (or stdout), the program ends, or `limit` passes.
    bool WaitForText(const std::string& text, Duration limit);
    // The exit code once it ended within `limit`; empty (and the program killed) otherwise.
    std::optional<int> WaitForExit(Duration limit);
    void Kill(int signal);

    const std::string& Out() const { return out; }
    const std::string& Err() const { return err; }
    // The last whole line of stdout, empty when none.
    std::string LastLine() const;

private:
    // Reads whatever is ready, waiting at most `wait`; false once both pipes are closed.
    bool Collect(std::chrono::milliseconds wait);

    std::vector<std::string> arguments;
    std::vector<std::string> environment;
    pid_t pid = -1;
    int outPipe = -1;
    int errPipe = -1;
    std::string out;
    std::string err;
    std::optional<int> exitCode;
};

}  // namespace varnhold::testing
