// Routines started by components, resumed on the game clock. A routine ends with the component
// that started it: when the component is destroyed or its object stops being active in the
// hierarchy. Disabling the component alone stops its per-frame calls, not its routines.
#pragma once

#include <memory>
#include <vector>

#include "platform/routine.h"

namespace platform {

class Component;
class Time;

class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine at once up to its first wait; it then waits on the game clock.
    void start(const Component& owner, Routine routine);
    // Resumes, in the order they were started, the routines whose wait is over.
    void resume();
    // Ends the owner's routines; they are not resumed again. Safe from inside a routine: the
    // routine that is running ends at its next wait.
    void stopOwnedBy(const Component& owner);
    // Ends every routine.
    void clear();

private:
    struct Waiting;
    // Drops the ended routines that are not running now.
    void sweep();

    const Time& time_;
    std::vector<std::unique_ptr<Waiting>> waiting_;
    // Routines being resumed now (one may start another, which runs at once).
    int running_ = 0;
};

}  // namespace platform
