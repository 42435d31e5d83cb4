// Running the built sooth program as a child process: how it ended, what it said, a time limit.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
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
    std::string out;  // all of standard output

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

// A started child: its id and the read ends of its standard output and error.
struct Child {
    pid_t pid = -1;
    int outFd = -1, errFd = -1;
};

// Starts program with args. The settings of the user's own configuration folder stay out of it.
// extraEnv: NAME=VALUE sets a variable, a bare NAME removes it.
// With a gate (a pipe), the child waits until every write end of it is closed before it runs the program,
// so that several children can be let go at one moment.
inline Child spawnSooth(const std::vector<std::string>& args, const std::string& program = SOOTH_BIN,
                        const int* gate = nullptr, const std::vector<std::string>& extraEnv = {}) {
    auto nameOf = [](const std::string& e) { return e.substr(0, e.find('=')); };
    std::set<std::string> overridden = {"XDG_CONFIG_HOME"};
    std::vector<std::string> env;
    for (const std::string& e : extraEnv) {
        overridden.insert(nameOf(e));
        if (e.find('=') != std::string::npos) env.push_back(e);
    }
    if (std::none_of(extraEnv.begin(), extraEnv.end(), [&](const std::string& e) { return nameOf(e) == "XDG_CONFIG_HOME"; }))
        env.push_back("XDG_CONFIG_HOME=/nonexistent/sooth-test-config");
    for (char** e = environ; *e; ++e)
        if (!overridden.count(nameOf(*e))) env.push_back(*e);
    std::vector<char*> argv = {const_cast<char*>(program.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    Child child;
    int outPipe[2], errPipe[2];
    if (::pipe(outPipe) != 0) return child;
    if (::pipe(errPipe) != 0) {
        ::close(outPipe[0]);
        ::close(outPipe[1]);
        return child;
    }
    child.pid = ::fork();
    if (child.pid == 0) {
        if (gate) {
            ::close(gate[1]);
            char c;
            while (::read(gate[0], &c, 1) > 0) {
            }
            ::close(gate[0]);
        }
        ::dup2(outPipe[1], 1);
        ::dup2(errPipe[1], 2);
        ::close(outPipe[0]);
        ::close(errPipe[0]);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(outPipe[1]);
    ::close(errPipe[1]);
    child.outFd = outPipe[0];
    child.errFd = errPipe[0];
    return child;
}

// Collects what the children print until they end; kills those still running after
// limitSeconds.
inline std::vector<Outcome> awaitChildren(const std::vector<Child>& children, int limitSeconds) {
    std::vector<Outcome> out(children.size());
    std::vector<std::string> outputs(children.size());
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(limitSeconds);
    std::vector<int> fds;
    for (const Child& c : children) fds.insert(fds.end(), {c.outFd, c.errFd});
    char buf[4096];
    for (;;) {
        std::vector<pollfd> polled;
        for (int fd : fds)
            if (fd >= 0) polled.push_back({fd, POLLIN, 0});
        if (polled.empty()) break;
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            for (std::size_t i = 0; i < children.size(); ++i) {
                if (fds[2 * i] >= 0 || fds[2 * i + 1] >= 0) {
                    out[i].timedOut = true;
                    ::kill(children[i].pid, SIGKILL);
                }
            }
            break;
        }
        if (::poll(polled.data(), polled.size(), int(left.count())) <= 0) continue;
        for (const pollfd& p : polled) {
            if (!(p.revents & (POLLIN | POLLHUP | POLLERR))) continue;
            auto slot = std::find(fds.begin(), fds.end(), p.fd);
            std::size_t i = std::size_t(slot - fds.begin());
            ssize_t n = ::read(p.fd, buf, sizeof buf);
            if (n <= 0) {
                ::close(p.fd);
                *slot = -1;
                continue;
            }
            (i % 2 ? out[i / 2].err : outputs[i / 2]).append(buf, std::size_t(n));
        }
    }
    for (int fd : fds)
        if (fd >= 0) ::close(fd);
    for (std::size_t i = 0; i < children.size(); ++i) {
        int status = 0;
        ::waitpid(children[i].pid, &status, 0);
        out[i].out = outputs[i];
        if (!out[i].timedOut && WIFEXITED(status)) out[i].exited = true, out[i].status = WEXITSTATUS(status);
        if (WIFSIGNALED(status)) out[i].signal = WTERMSIG(status);
    }
    return out;
}

// Runs program with args; kills it after limitSeconds.
// The environment of a run that draws, offscreen. The GL and font libraries keep allocations to
// the end, so leak checks are off there, as for the GL tests.
inline std::vector<std::string> drawingEnvironment() {
    const char* asan = std::getenv("ASAN_OPTIONS");
    return {"SDL_VIDEODRIVER=offscreen",
            "ASAN_OPTIONS=" + std::string(asan && *asan ? std::string(asan) + ":" : "") + "detect_leaks=0"};
}

// The same for a windowed run that ends after its first frame.
inline std::vector<std::string> windowEnvironment() {
    std::vector<std::string> env = drawingEnvironment();
    env.push_back("SOOTH_EXIT_AFTER_FIRST_FRAME=1");
    return env;
}

inline Outcome runSooth(const std::vector<std::string>& args, const std::string& program = SOOTH_BIN,
                        int limitSeconds = 60, const std::vector<std::string>& extraEnv = {}) {
    return awaitChildren({spawnSooth(args, program, nullptr, extraEnv)}, limitSeconds)[0];
}

// Runs the program once for every list of arguments, all let go at the same moment.
inline std::vector<Outcome> runSoothTogether(const std::vector<std::vector<std::string>>& argLists,
                                             int limitSeconds = 60) {
    int gate[2];
    if (::pipe(gate) != 0) return {};
    std::vector<Child> children;
    for (const auto& args : argLists) children.push_back(spawnSooth(args, SOOTH_BIN, gate));
    ::close(gate[0]);
    ::close(gate[1]);
    return awaitChildren(children, limitSeconds);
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
