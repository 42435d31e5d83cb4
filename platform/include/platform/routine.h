// Time-sliced routines: C++ coroutines that wait on the game clock and resume within a frame.
#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace platform {

// co_await WaitForSeconds{3}: resume in the first frame whose elapsed time is 3 s later.
struct WaitForSeconds {
    double seconds;
};

class Routine {
public:
    struct promise_type {
        double waitSeconds = 0;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
        auto await_transform(WaitForSeconds w) {
            waitSeconds = w.seconds;
            return std::suspend_always{};
        }
    };

    Routine() = default;
    explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Routine() { destroy(); }

    // Runs to the next wait; returns the seconds to wait, or a negative value once finished.
    double resume() {
        if (!handle_ || handle_.done()) return -1;
        handle_.resume();
        return handle_.done() ? -1 : handle_.promise().waitSeconds;
    }
    bool done() const { return !handle_ || handle_.done(); }

private:
    void destroy() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    std::coroutine_handle<promise_type> handle_;
};

}  // namespace platform
