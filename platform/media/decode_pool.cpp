// The pool's queue: workers take jobs from its front; a waiting caller takes its own job out.
#include "media/decode_pool.h"

#include <malloc.h>

#include <algorithm>
#include <exception>
#include <new>

namespace platform::media {

struct DecodePool::Job {
    enum class State { Queued, Running, Done, Taken };
    std::function<DecodedPicture()> work;
    DecodedPicture result;
    std::exception_ptr failure;  // what the work threw, thrown again by take() on the caller's thread
    State state = State::Queued;
};

namespace {

// A picture that does not fit in memory is skipped (the caller warns once, as for any picture it
// cannot decode); anything else the work throws is the caller's to meet.
DecodedPicture runJob(const std::function<DecodedPicture()>& work, std::exception_ptr& failure) {
    try {
        return work();
    } catch (const std::bad_alloc&) {
        DecodedPicture skipped;
        skipped.error = "out of memory";
        return skipped;
    } catch (...) {
        failure = std::current_exception();
        return {};
    }
}

}  // namespace

DecodePool::DecodePool(unsigned threads) {
    unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    threads = std::clamp(threads, 1u, cores);
    for (unsigned i = 0; i < threads; ++i) workers_.emplace_back([this](const std::stop_token& stop) { work(stop); });
}

DecodePool::~DecodePool() {
    for (auto& w : workers_) w.request_stop();
    workers_.clear();  // joins
}

DecodePool::Handle DecodePool::submit(std::function<DecodedPicture()> work) {
    auto job = std::make_shared<Job>();
    job->work = std::move(work);
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(job);
    }
    queued_.notify_one();
    return job;
}

bool DecodePool::ready(const Handle& job) {
    std::lock_guard lock(mutex_);
    return job->state == Job::State::Done;
}

DecodedPicture DecodePool::take(const Handle& job) {
    std::unique_lock lock(mutex_);
    if (job->state == Job::State::Queued) {
        queue_.erase(std::find(queue_.begin(), queue_.end(), job));
        job->state = Job::State::Running;
        lock.unlock();
        std::exception_ptr failure;
        DecodedPicture result = runJob(job->work, failure);
        lock.lock();
        job->state = Job::State::Taken;
        if (failure) std::rethrow_exception(failure);
        return result;
    }
    finished_.wait(lock, [&] { return job->state == Job::State::Done; });
    job->state = Job::State::Taken;
    if (job->failure) std::rethrow_exception(job->failure);
    return std::move(job->result);
}

void DecodePool::work(const std::stop_token& stop) {
    std::unique_lock lock(mutex_);
    // Stopping leaves queued jobs undone: the process is ending, and nobody waits for them.
    while (queued_.wait(lock, stop, [&] { return !queue_.empty(); }) && !stop.stop_requested()) {
        Handle job = std::move(queue_.front());
        queue_.pop_front();
        job->state = Job::State::Running;
        lock.unlock();
        std::exception_ptr failure;
        DecodedPicture result = runJob(job->work, failure);
        lock.lock();
        job->result = std::move(result);
        job->failure = failure;
        job->state = Job::State::Done;
        finished_.notify_all();
    }
}

unsigned decodeThreadsFor(unsigned cores) { return std::clamp(cores, 1u, 4u); }

namespace {
unsigned poolThreads() {
    // Pixel buffers come from the system and go back to it when freed: glibc's heap would
    // otherwise keep every picture's buffer beside its texture, at its high-water mark.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    return decodeThreadsFor(std::thread::hardware_concurrency());
}
}  // namespace

DecodePool& decodePool() {
    static DecodePool pool(poolThreads());
    return pool;
}

}  // namespace platform::media
