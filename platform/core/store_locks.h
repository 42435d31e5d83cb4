// Waiting for other processes that use the same preference store: bounded in total, and a lock
// that lets one process at a time judge, repair or create the store file.
#pragma once

#include <chrono>
#include <string>

namespace platform {

// The time one run may spend waiting for locks on its store, all waits together. A start that
// meets a lock held longer than this goes on without the store rather than stall.
class LockWaitBudget {
public:
    explicit LockWaitBudget(std::chrono::milliseconds total) : left_(total) {}
    // Sleeps one short step and returns true, or returns false once the budget is spent.
    bool waitStep();

private:
    std::chrono::steady_clock::duration left_;
};

// An exclusive flock on the store's folder while the store is opened, so that parallel starts
// never set aside or create the same file twice. Best effort: a folder that cannot be opened
// or locked within the budget is used unlocked.
class StoreFolderLock {
public:
    StoreFolderLock(const std::string& folder, LockWaitBudget& budget);
    ~StoreFolderLock();
    StoreFolderLock(const StoreFolderLock&) = delete;
    StoreFolderLock& operator=(const StoreFolderLock&) = delete;

private:
    int fd_ = -1;
};

}  // namespace platform
