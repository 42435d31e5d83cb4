// Bounded lock waits and the folder lock of the preference store.
#include "store_locks.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <thread>

namespace platform {

// Waits for locks by polling: StoreFolderLock retries a non-blocking flock and calls waitStep
// between tries, which pays for each sleep out of the caller's budget until nothing is left.
bool LockWaitBudget::waitStep() {
    using namespace std::chrono;
    if (left_ <= steady_clock::duration::zero()) return false;
    auto step = std::min<steady_clock::duration>(milliseconds(10), left_);
    auto start = steady_clock::now();
    std::this_thread::sleep_for(step);
    // Charges the time really slept, as a sleep can overrun: a 10 ms step that took 13 ms costs
    // 13.
    left_ -= std::max<steady_clock::duration>(steady_clock::now() - start, step);
    return true;
}

StoreFolderLock::StoreFolderLock(const std::string& folder, LockWaitBudget& budget) {
    fd_ = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) return;
    while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        // An error other than a held lock or a signal gives up at once.
        if ((errno != EWOULDBLOCK && errno != EINTR) || !budget.waitStep()) {
            ::close(fd_);
            fd_ = -1;
            return;
        }
    }
}

StoreFolderLock::~StoreFolderLock() {
    if (fd_ >= 0) ::close(fd_);  // closing releases the flock
}

}  // namespace platform
