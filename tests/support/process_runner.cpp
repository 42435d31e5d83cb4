// Child processes for tests: pipes for every standard stream, one process group each, a limit.
#include "support/process_runner.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <map>
#include <sstream>
#include <stdexcept>
#include <thread>

// Forks a child with three pipes, feeds and drains them from one poll loop, and collects how it
// ended in an Outcome. The start step makes the pipes and the deadline, pump moves bytes for one
// or several children until their pipes are closed, and reap waits for the end. Pumping comes
// before reaping, as a child blocked on a full pipe would not end. A descriptor of -1 stands for a
// closed pipe, and reaped_ marks a pid that must not be signalled or waited for again.
extern char** environ;

namespace testing_support {

namespace {

// The steady clock keeps deadlines right when the system time is changed during a run.
long long nowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void closeFd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

// The test's environment with the command's changes; of two changes to one name the later wins.
std::vector<std::string> environmentFor(const std::vector<std::string>& changes) {
    // Without an '=', find gives npos and substr returns the whole entry, so "HOME" and "HOME=/x"
    // both have the name HOME.
    auto nameOf = [](const std::string& e) { return e.substr(0, e.find('=')); };
    std::map<std::string, std::string> last;
    for (const std::string& e : changes) last[nameOf(e)] = e;
    std::vector<std::string> env;
    for (const auto& [name, e] : last)
        if (e.find('=') != std::string::npos) env.push_back(e);
    // An inherited entry whose name is in last is skipped, whether it was replaced above or only
    // removed.
    for (char** e = environ; *e; ++e)
        if (!last.count(nameOf(*e))) env.emplace_back(*e);
    return env;
}

}  // namespace

std::vector<std::string> Outcome::lines() const {
    std::vector<std::string> out;
    std::istringstream in(err);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

std::vector<std::string> Outcome::warnings() const {
    std::vector<std::string> out;
    for (const std::string& line : lines())
        if (line.rfind("sooth: warning: ", 0) == 0) out.push_back(line);
    return out;
}

std::string Outcome::describe() const {
    // timedOut is asked first, because a child killed at its limit has a signal set too.
    std::string how = timedOut ? "hung and was killed"
                      : exited ? "exited with " + std::to_string(status)
                               : "was ended by signal " + std::to_string(signal);
    return how + "; standard error:\n" + err;
}

Process::Process(const Command& command, const int* gate) : input_(command.input) {
    // Everything the child needs is built before the fork: the child only calls exec.
    std::vector<std::string> env = environmentFor(command.env);
    std::vector<std::string> args = {command.program};
    args.insert(args.end(), command.args.begin(), command.args.end());
    start(
        [&] {
            // The child drops its own copy of the write end first; while it held one, read could
            // not report the end of the pipe and the wait would not finish.
            if (gate) {
                ::close(gate[1]);
                char c;
                while (::read(gate[0], &c, 1) > 0) {
                }
                ::close(gate[0]);
            }
            // Status 126 tells a folder that could not be entered from a program that could not be
            // run, which gives 127.
            if (!command.cwd.empty() && ::chdir(command.cwd.c_str()) != 0) ::_exit(126);
            std::vector<char*> argv, envp;
            for (std::string& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            for (std::string& e : env) envp.push_back(e.data());
            envp.push_back(nullptr);
            ::execvpe(argv[0], argv.data(), envp.data());
            ::_exit(127);
        },
        command.limitSeconds);
}

Process::Process(const std::function<int()>& body, int limitSeconds) {
    start([&] { ::_exit(body()); }, limitSeconds);
}

void Process::start(const std::function<void()>& inChild, int limitSeconds) {
    // A child that has closed its input must not end the test by SIGPIPE; children get the
    // default back before they run.
    static const bool ignored = [] { return ::signal(SIGPIPE, SIG_IGN) != SIG_ERR; }();
    (void)ignored;
    // Close-on-exec, so that children started later do not hold this one's pipes open.
    int in[2], out[2], err[2];
    if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");
    // The limit runs from before the fork, so time spent waiting at a gate counts towards it.
    deadlineMs_ = nowMs() + 1000LL * limitSeconds;
    pid_ = ::fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ == 0) {
        // A group of its own, so that a limit or a kill reaches what the child starts as well.
        ::setpgid(0, 0);
        ::signal(SIGPIPE, SIG_DFL);
        ::dup2(in[0], 0);
        ::dup2(out[1], 1);
        ::dup2(err[1], 2);
        // The copies on 0, 1 and 2 lack close-on-exec and outlive exec. The originals are closed
        // by hand because a child that runs a function never calls exec; holding in[1], it would
        // not see the end of its own input.
        for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) ::close(fd);
        inChild();
        ::_exit(127);
    }
    ::setpgid(pid_, pid_);
    ::close(in[0]);
    ::close(out[1]);
    ::close(err[1]);
    inFd_ = in[1], outFd_ = out[0], errFd_ = err[0];
    // Empty input is ended at once, so that a child reading it does not wait. Otherwise the pipe
    // is non-blocking: a blocked write here would stop the reading of output that the child may
    // itself be blocked on.
    if (input_.empty())
        closeFd(inFd_);
    else
        ::fcntl(inFd_, F_SETFL, ::fcntl(inFd_, F_GETFL) | O_NONBLOCK);
}

Process::Process(Process&& other) noexcept
    : pid_(other.pid_),
      inFd_(other.inFd_),
      outFd_(other.outFd_),
      errFd_(other.errFd_),
      input_(std::move(other.input_)),
      written_(other.written_),
      deadlineMs_(other.deadlineMs_),
      reaped_(other.reaped_),
      outcome_(std::move(other.outcome_)) {
    // With pid_ at -1 the destructor of the moved-from object returns at once and leaves the child
    // to its new owner.
    other.pid_ = -1;
    other.inFd_ = other.outFd_ = other.errFd_ = -1;
}

Process::~Process() {
    if (pid_ <= 0 || reaped_) return;
    kill(SIGKILL);
    closeFd(inFd_);
    closeFd(outFd_);
    closeFd(errFd_);
    ::waitpid(pid_, nullptr, 0);
}

void Process::kill(int signal) {
    // The negative pid addresses the whole group. After reaping, the number may belong to another
    // process, so nothing is sent.
    if (pid_ > 0 && !reaped_) ::kill(-pid_, signal);
}

bool Process::pump(std::vector<Process*>& children) {
    std::vector<pollfd> polled;
    std::vector<std::pair<Process*, int*>> owners;
    long long nearest = 0;
    for (Process* p : children) {
        bool open = false;
        for (int* fd : {&p->inFd_, &p->outFd_, &p->errFd_}) {
            if (*fd < 0) continue;
            polled.push_back({*fd, short(fd == &p->inFd_ ? POLLOUT : POLLIN), 0});
            owners.emplace_back(p, fd);
            open = true;
        }
        // A nearest of 0 means no deadline has been taken yet; children whose pipes are all closed
        // do not count.
        if (open && (nearest == 0 || p->deadlineMs_ < nearest)) nearest = p->deadlineMs_;
    }
    if (polled.empty()) return false;
    long long left = nearest - nowMs();
    if (left <= 0) {
        // The limit passed: what is still running is killed and its pipes are let go.
        for (Process* p : children) {
            // Children still within their own limit, or with no pipe left open, are passed over.
            if (p->deadlineMs_ > nowMs() || (p->inFd_ < 0 && p->outFd_ < 0 && p->errFd_ < 0)) continue;
            p->outcome_.timedOut = true;
            p->kill(SIGKILL);
            closeFd(p->inFd_);
            closeFd(p->outFd_);
            closeFd(p->errFd_);
        }
        return true;
    }
    // A timeout or an interrupted poll is no end: true makes the caller come round again and check
    // the deadline.
    if (::poll(polled.data(), polled.size(), int(std::min(left, 1000LL))) <= 0) return true;
    char buf[65536];
    for (std::size_t i = 0; i < polled.size(); ++i) {
        // A hang-up or an error sets revents as well, so a closed pipe is noticed by the read or
        // write below.
        if (!polled[i].revents) continue;
        auto [p, fd] = owners[i];
        if (fd == &p->inFd_) {
            ssize_t n = ::write(*fd, p->input_.data() + p->written_, p->input_.size() - p->written_);
            if (n > 0) p->written_ += std::size_t(n);
            // A write may take only a part, say 65536 of 300001 bytes; written_ then marks where
            // the next round goes on. A child that has closed its input makes the write fail, and
            // the rest is dropped.
            if (n < 0 || p->written_ == p->input_.size()) closeFd(*fd);
            continue;
        }
        ssize_t n = ::read(*fd, buf, sizeof buf);
        if (n <= 0) {
            closeFd(*fd);
            continue;
        }
        (fd == &p->errFd_ ? p->outcome_.err : p->outcome_.out).append(buf, std::size_t(n));
    }
    return true;
}

bool Process::waitForError(const std::string& text) {
    std::vector<Process*> self = {this};
    // The search covers everything read so far, so text that came earlier, or was split between
    // two reads, is found.
    while (outcome_.err.find(text) == std::string::npos) {
        if (errFd_ < 0 || !pump(self)) return false;
    }
    return true;
}

void Process::reap() {
    if (reaped_) return;
    int status = 0;
    rusage usage{};
    // The pipes may close before the child ends (or be passed on to what it started).
    for (;;) {
        // WNOHANG keeps the wait from blocking past the deadline, and wait4 also fills in the
        // usage that peakKb comes from.
        if (::wait4(pid_, &status, WNOHANG, &usage) == pid_) break;
        if (nowMs() >= deadlineMs_) {
            outcome_.timedOut = true;
            kill(SIGKILL);
            ::wait4(pid_, &status, 0, &usage);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    reaped_ = true;
    closeFd(inFd_);
    closeFd(outFd_);
    closeFd(errFd_);
    outcome_.peakKb = usage.ru_maxrss;
    // A child past its limit is not reported as exited, even if it ended by itself just before the
    // kill. The signal is recorded in either case.
    if (!outcome_.timedOut && WIFEXITED(status)) outcome_.exited = true, outcome_.status = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) outcome_.signal = WTERMSIG(status);
}

Outcome Process::finish() {
    std::vector<Process*> self = {this};
    while (pump(self)) {
    }
    reap();
    return outcome_;
}

std::vector<Outcome> Process::finishAll(std::vector<Process>& children) {
    std::vector<Process*> all;
    all.reserve(children.size());
    // The pointers lead into the caller's vector, which must not grow or shrink until the results
    // are taken, in its own order.
    for (Process& p : children) all.push_back(&p);
    while (pump(all)) {
    }
    std::vector<Outcome> out;
    for (Process& p : children) {
        p.reap();
        out.push_back(p.outcome_);
    }
    return out;
}

Outcome run(const Command& command) { return Process(command).finish(); }

std::vector<Outcome> runTogether(const std::vector<Command>& commands) {
    int gate[2];
    if (::pipe(gate) != 0) throw std::runtime_error("pipe failed");
    std::vector<Process> children;
    children.reserve(commands.size());
    // The parent holds the gate's write end while it forks, so no child can start its program
    // before the last one exists.
    for (const Command& c : commands) children.emplace_back(c, gate);
    ::close(gate[0]);
    ::close(gate[1]);
    return Process::finishAll(children);
}

Outcome shell(const std::string& commandLine, int limitSeconds) {
    Command c;
    c.program = "/bin/sh";
    c.args = {"-c", commandLine};
    c.limitSeconds = limitSeconds;
    return run(c);
}

}  // namespace testing_support
