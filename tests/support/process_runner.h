// Running a program, or a function, as a child process: its arguments, environment, standard
// input and a time limit; what it printed and how it ended.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace testing_support {

struct Command {
    std::string program;  // a path, or a name looked up on PATH
    std::vector<std::string> args;
    // NAME=VALUE sets a variable, a bare NAME removes it; the rest is the test's own environment.
    std::vector<std::string> env;
    std::string input;  // all of standard input, closed after it
    std::string cwd;    // empty: the test's current folder
    int limitSeconds = 60;
};

struct Outcome {
    bool exited = false;  // ended by exit(), not by a signal or the time limit
    int status = -1;      // the exit status, when exited
    int signal = 0;       // the signal that ended it, if one did
    bool timedOut = false;
    std::string out;  // all of standard output
    std::string err;  // all of standard error
    long peakKb = 0;  // the child's peak resident memory

    std::vector<std::string> lines() const;  // of standard error
    // The program's warnings; event lines ("sooth: frame N: ...") are not among them.
    std::vector<std::string> warnings() const;
    // For failure messages: how it ended and what it printed on standard error.
    std::string describe() const;
};

// A started child. One that is still running when the object goes is killed and reaped.
class Process {
public:
    // With a gate (a pipe), the child waits until every write end of it is closed before it runs
    // the program, so that several children can be let go at one moment.
    explicit Process(const Command& command, const int* gate = nullptr);
    // Runs body in a forked copy of this process; its result is the exit status.
    explicit Process(const std::function<int()>& body, int limitSeconds = 60);
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    Process(Process&& other) noexcept;

    pid_t pid() const { return pid_; }
    // Reads the child's output until text has appeared on its standard error; false when the
    // child closed it first or the time limit passed.
    bool waitForError(const std::string& text);
    // Sends a signal to the child and everything it started.
    void kill(int signal);
    // Reads the rest of the output until the child ends; kills it when its time limit passes.
    Outcome finish();
    // The same for several children at once, each with its own limit.
    static std::vector<Outcome> finishAll(std::vector<Process>& children);

private:
    void start(const std::function<void()>& inChild, int limitSeconds);
    // One round of reading and writing the children's pipes, waiting at most until the nearest
    // limit; false when every pipe is closed.
    static bool pump(std::vector<Process*>& children);
    void reap();

    pid_t pid_ = -1;
    int inFd_ = -1, outFd_ = -1, errFd_ = -1;
    std::string input_;
    std::size_t written_ = 0;
    long long deadlineMs_ = 0;
    bool reaped_ = false;
    Outcome outcome_;
};

// Runs command to its end (or its limit).
Outcome run(const Command& command);
// Runs every command, all let go at the same moment.
std::vector<Outcome> runTogether(const std::vector<Command>& commands);
// Runs a shell command line (sh -c) to its end.
Outcome shell(const std::string& commandLine, int limitSeconds = 60);

}  // namespace testing_support
