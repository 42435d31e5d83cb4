// Resuming routines on the game clock and ending them with their component.
#include "platform/routine_scheduler.h"

#include <algorithm>

#include "platform/time.h"

namespace platform {

struct RoutineScheduler::Waiting {
    const Component* owner;
    Routine routine;
    double resumeAt = 0;
    bool ended = false;
};

RoutineScheduler::RoutineScheduler(const Time& time) : time_(time) {}
RoutineScheduler::~RoutineScheduler() = default;

void RoutineScheduler::start(const Component& owner, Routine routine) {
    // Kept before it runs, so that a stop from inside its first part finds it.
    waiting_.push_back(std::make_unique<Waiting>(Waiting{&owner, std::move(routine)}));
    Waiting& w = *waiting_.back();
    ++running_;
    double wait = w.routine.resume();
    --running_;
    if (wait < 0) w.ended = true;
    w.resumeAt = time_.timeExact() + wait;
    sweep();
}

void RoutineScheduler::resume() {
    double now = time_.timeExact();
    ++running_;
    // By index: a routine may start another, which joins the end of the list.
    for (auto& i : waiting_) {
        Waiting& w = *i;
        if (w.ended || !time_.reached(w.resumeAt)) continue;
        double wait = w.routine.resume();
        if (wait < 0) w.ended = true;
        w.resumeAt = now + wait;
    }
    --running_;
    sweep();
}

void RoutineScheduler::stopOwnedBy(const Component& owner) {
    for (auto& w : waiting_)
        if (w->owner == &owner) w->ended = true;
    sweep();
}

void RoutineScheduler::clear() {
    for (auto& w : waiting_) w->ended = true;
    sweep();
}

void RoutineScheduler::sweep() {
    // A routine that is running, or one that started it, must not lose its frame under it.
    if (running_ > 0) return;
    std::erase_if(waiting_, [](const std::unique_ptr<Waiting>& w) { return w->ended; });
}

}  // namespace platform
