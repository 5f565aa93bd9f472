/*
 * Runs a program through posix_spawn with its two output streams on pipes and gathers what it
 * writes into out and err. Start comes first; WaitForText and WaitForExit then read the pipes
 * through Collect, so the texts grow only during those calls. Once WaitForExit has reaped the
 * process it sets exitCode, which keeps Kill and the destructor from signalling a pid the system
 * may have given to another process.
 */
#include "support/ChildProgram.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

extern char** environ;

namespace varnhold::testing {

namespace {
// This process's environment with `extra` laid over it.
std::vector<std::string> Merged(const std::vector<std::string>& extra) {
    std::vector<std::string> merged;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string line = *entry;
        const std::string name = line.substr(0, line.find('='));
        bool replaced = false;
        // The "=" is part of the comparison: an inherited PATH gives way to "PATH=/x" but not to
        // "PATH_EXTRA=/x".
        for (const std::string& own : extra) replaced |= own.starts_with(name + "=");
        if (!replaced) merged.push_back(line);
    }
    merged.insert(merged.end(), extra.begin(), extra.end());
    return merged;
}

// Builds the null-terminated array that posix_spawn takes. The pointers lead into `strings`, which
// must outlive the result and stay unchanged.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& s : strings) pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
}
}  // namespace

ChildProgram::ChildProgram(std::vector<std::string> args, std::vector<std::string> env)
    : arguments(std::move(args)), environment(std::move(env)) {}

ChildProgram::~ChildProgram() {
    if (pid > 0 && !exitCode) {
        // A negative pid addresses the process group, whose id is the child's pid because Start
        // asks for group 0. The waitpid then reaps the child, so no zombie stays.
        kill(-pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
    }
    for (int fd : {outPipe, errPipe})
        if (fd >= 0) close(fd);
}

bool ChildProgram::Start(std::string& error) {
    int outFds[2], errFds[2];
    // Close-on-exec keeps the child from inheriting the pipe ends; the copies dup2 makes on
    // descriptors 1 and 2 do not carry the flag and stay open.
    if (pipe2(outFds, O_CLOEXEC) != 0 || pipe2(errFds, O_CLOEXEC) != 0) {
        error = std::string("pipe: ") + std::strerror(errno);
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, outFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errFds[1], STDERR_FILENO);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);  // its own group, killed as one
    posix_spawnattr_setpgroup(&attributes, 0);
    std::vector<std::string> env = Merged(environment);
    std::vector<char*> argv = Pointers(arguments);
    std::vector<char*> envp = Pointers(env);
    // PATH is not searched, so the first argument must be a path to the program. The error number
    // is returned, not left in errno.
    const int failed = posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    // While the parent held a write end, the read end would never report the end of the stream.
    close(outFds[1]);
    close(errFds[1]);
    outPipe = outFds[0];
    errPipe = errFds[0];
    if (failed != 0) {
        pid = -1;
        error = "cannot start " + arguments.front() + ": " + std::strerror(failed);
        return false;
    }
    return true;
}

bool ChildProgram::Collect(std::chrono::milliseconds wait) {
    pollfd fds[2] = {{outPipe, POLLIN, 0}, {errPipe, POLLIN, 0}};
    if (outPipe < 0 && errPipe < 0) return false;
    // A timeout still counts as open. poll skips negative descriptors, so a pipe closed earlier
    // does not disturb the wait for the other.
    if (poll(fds, 2, static_cast<int>(wait.count())) <= 0) return true;
    char buffer[4096];
    for (auto [fd, text] : {std::pair{&outPipe, &out}, std::pair{&errPipe, &err}}) {
        const pollfd& polled = fd == &outPipe ? fds[0] : fds[1];
        // POLLHUP alone must also lead to a read, since the read of 0 bytes is what closes the
        // pipe below.
        if (*fd < 0 || (polled.revents & (POLLIN | POLLHUP)) == 0) continue;
        const ssize_t n = read(*fd, buffer, sizeof buffer);
        if (n > 0) {
            text->append(buffer, static_cast<size_t>(n));
        } else {
            close(*fd);
            *fd = -1;
        }
    }
    return true;
}

bool ChildProgram::WaitForText(const std::string& text, Duration limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // The texts are searched before the clock is looked at, so output already collected is found
    // even with a limit of zero.
    while (err.find(text) == std::string::npos && out.find(text) == std::string::npos) {
        if (std::chrono::steady_clock::now() > deadline || !Collect(std::chrono::milliseconds(20)))
            return false;
    }
    return true;
}

std::optional<int> ChildProgram::WaitForExit(Duration limit) {
    if (exitCode || pid <= 0) return exitCode;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // Reading on until both pipes close also keeps the child from blocking on a full pipe.
    while (Collect(std::chrono::milliseconds(20)))
        if (std::chrono::steady_clock::now() > deadline) {
            Kill(SIGKILL);
            break;
        }
    int status = 0;
    waitpid(pid, &status, 0);
    // Death by a signal is reported as shells do: SIGKILL, number 9, gives 128 + 9 = 137.
    exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    if (std::chrono::steady_clock::now() > deadline) return std::nullopt;
    return exitCode;
}

void ChildProgram::Kill(int signal) {
    if (pid > 0 && !exitCode) kill(-pid, signal);
}

std::string ChildProgram::LastLine() const {
    const size_t end = out.find_last_not_of('\n');
    if (end == std::string::npos) return {};
    const size_t start = out.rfind('\n', end);
    // For "a", newline, "bc", newline, end is 3 and the newline before it is at 1, so the text
    // from 2 to 3, "bc", is returned.
    return out.substr(start == std::string::npos ? 0 : start + 1,
                      end - (start == std::string::npos ? 0 : start + 1) + 1);
}

}  // namespace varnhold::testing
