// Running the built sooth program as a child process: how it ended, what it said, a time limit.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace reliability {

struct Outcome {
    bool exited = false;  // ended by exit(), not by a signal or the time limit
    int status = -1;      // the exit status, when exited
    int signal = 0;       // the signal that ended it, if one did
    bool timedOut = false;
    std::string err;  // all of standard error

    std::vector<std::string> lines() const {
        std::vector<std::string> out;
        std::istringstream in(err);
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    }
    // The program's warnings; event lines ("sooth: frame N: ...") are not among them.
    std::vector<std::string> warnings() const {
        std::vector<std::string> out;
        for (const std::string& line : lines())
            if (line.rfind("sooth: warning: ", 0) == 0) out.push_back(line);
        return out;
    }
    // For failure messages: how it ended and what it printed.
    std::string describe() const {
        std::string how = timedOut  ? "hung and was killed"
                          : exited ? "exited with " + std::to_string(status)
                                   : "was ended by signal " + std::to_string(signal);
        return how + "; standard error:\n" + err;
    }
};

// Runs program with args, standard output discarded; kills it after limitSeconds. The settings of
// the user's own configuration folder stay out of it.
inline Outcome runSooth(const std::vector<std::string>& args, const std::string& program = SOOTH_BIN,
                        int limitSeconds = 60) {
    std::vector<std::string> env = {"XDG_CONFIG_HOME=/nonexistent/sooth-test-config"};
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "XDG_CONFIG_HOME=", 16) != 0) env.push_back(*e);
    std::vector<char*> argv = {const_cast<char*>(program.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    Outcome out;
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return out;
    pid_t pid = ::fork();
    if (pid == 0) {
        int devnull = ::open("/dev/null", O_WRONLY);
        ::dup2(devnull, 1);
        ::dup2(pipeFds[1], 2);
        ::close(pipeFds[0]);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(limitSeconds);
    char buf[4096];
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            out.timedOut = true;
            ::kill(pid, SIGKILL);
            break;
        }
        pollfd p{pipeFds[0], POLLIN, 0};
        if (::poll(&p, 1, int(left.count())) <= 0) continue;
        ssize_t n = ::read(pipeFds[0], buf, sizeof buf);
        if (n <= 0) break;
        out.err.append(buf, std::size_t(n));
    }
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!out.timedOut && WIFEXITED(status)) out.exited = true, out.status = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) out.signal = WTERMSIG(status);
    return out;
}

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

inline void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The text an object shows in a --dump file, or "" when there is none.
inline std::string dumpedText(const std::string& dumpFile, const std::string& object) {
    auto world = nlohmann::json::parse(readFile(dumpFile), nullptr, false);
    if (world.is_discarded() || !world.contains("objects") || !world["objects"].contains(object)) return {};
    const auto& o = world["objects"][object];
    return o.contains("text") && o["text"].is_string() ? o["text"].get<std::string>() : std::string();
}

}  // namespace reliability
