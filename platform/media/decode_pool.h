// A few worker threads that decode pictures in the order asked, shared by the whole process:
// at most one per core, at least one, however many pictures are waiting.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "media/png_files.h"

namespace platform::media {

class DecodePool {
public:
    struct Job;
    using Handle = std::shared_ptr<Job>;

    // Clamped to [1, the number of cores].
    explicit DecodePool(unsigned threads);
    ~DecodePool();
    DecodePool(const DecodePool&) = delete;
    DecodePool& operator=(const DecodePool&) = delete;

    unsigned threads() const { return unsigned(workers_.size()); }
    // Queues the work behind the work queued before it.
    Handle submit(std::function<DecodedPicture()> work);
    bool ready(const Handle& job);
    // The job's result, once: a job no worker has started yet runs here rather than wait its turn.
    DecodedPicture take(const Handle& job);

private:
    void work(const std::stop_token& stop);
    std::mutex mutex_;
    std::condition_variable_any queued_;
    std::condition_variable finished_;
    std::deque<Handle> queue_;
    std::vector<std::jthread> workers_;  // last: they stop and join before the queue goes
};

// The number of workers for a machine with this many cores (0: unknown): at most 4, since a few
// decodes side by side already keep up with the screen.
unsigned decodeThreadsFor(unsigned cores);

// The process's pool, started with the first use.
DecodePool& decodePool();

}  // namespace platform::media
