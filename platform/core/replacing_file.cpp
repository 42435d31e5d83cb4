// New files under unique names, renamed into place; a table of the uncommitted ones for the
// signal handler.
#include "platform/replacing_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>

namespace platform {

namespace {

// The names a signal handler removes: fixed storage, claimed and released with atomics only.
constexpr int kSlots = 64;
// Includes the terminating zero, so names of up to 4095 characters fit.
constexpr std::size_t kLongestName = 4096;
// The two flags have separate jobs: claimed reserves the slot for one file, live tells the signal
// handler that the name is complete.
struct Slot {
    std::atomic<bool> claimed{false};
    std::atomic<bool> live{false};
    std::array<char, kLongestName> name{};
};
std::array<Slot, kSlots> slots;

int claimSlot(const std::string& name) {
    if (name.size() >= kLongestName) return -1;
    for (int i = 0; i < kSlots; ++i) {
        bool expected = false;
        if (!slots[i].claimed.compare_exchange_strong(expected, true)) continue;
        std::memcpy(slots[i].name.data(), name.c_str(), name.size() + 1);
        // Set only after the copy, so the handler cannot act on a half-written name.
        slots[i].live.store(true);
        return i;
    }
    return -1;  // more files open at once than the table holds: removed by the destructor only
}

// The reverse of claiming: live drops first, so the slot is not free for a new name while the
// handler may still take it as valid.
void releaseSlot(int slot) {
    if (slot < 0) return;
    slots[slot].live.store(false);
    slots[slot].claimed.store(false);
}

// ".NAME.XXXXXXXX" with sixteen random hex digits, in the destination's folder.
std::string uniqueNameFor(const std::string& destination) {
    static thread_local std::mt19937_64 random{std::random_device{}()};
    std::filesystem::path path(destination);
    char digits[17];
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(random()));
    return (path.parent_path() / ("." + path.filename().string() + "." + digits)).string();
}

}  // namespace

FileWriteError::FileWriteError(const std::string& destination, int errorNumber)
    : std::runtime_error(destination + ": cannot write file (" + std::strerror(errorNumber) + ")"),
      errorNumber_(errorNumber) {}

ReplacingFile::ReplacingFile(std::string destination, mode_t mode) : destination_(std::move(destination)) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        name_ = uniqueNameFor(destination_);
        // O_EXCL makes the call fail if the name is taken, so an existing file is never opened or
        // truncated.
        fd_ = ::open(name_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd_ >= 0) {
            slot_ = claimSlot(name_);
            return;
        }
        // Only a taken name is worth another try with new digits; other errors would repeat.
        if (errno != EEXIST) break;
    }
    throw FileWriteError(destination_, errno);
}

ReplacingFile::~ReplacingFile() {
    if (fd_ >= 0) ::close(fd_);
    // Covers a failed write, close or rename as well as a file never committed. The slot is
    // released after the removal, so a signal in between still finds the name.
    if (!committed_) ::unlink(name_.c_str());
    releaseSlot(slot_);
}

// Leads a writer that wants a path to the already open file. It works within this process and only
// until commit, which gives up the descriptor.
std::string ReplacingFile::writerPath() const { return "/proc/self/fd/" + std::to_string(fd_); }

void ReplacingFile::write(std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        // A zero return sets no errno, so EIO stands for it; retrying could loop forever.
        if (n <= 0) throw FileWriteError(destination_, n < 0 ? errno : EIO);
        bytes.remove_prefix(std::size_t(n));
    }
}

void ReplacingFile::commit() {
    int fd = fd_;
    // Cleared before closing, so the destructor does not close the same number twice if this
    // throws.
    fd_ = -1;
    if (::close(fd) != 0) throw FileWriteError(destination_, errno);
    // Both names share a folder, so the rename swaps the file in as one step: readers see the old
    // content or the new. Closing comes first because it can still report a failed write.
    if (::rename(name_.c_str(), destination_.c_str()) != 0) throw FileWriteError(destination_, errno);
    committed_ = true;
}

void replaceFile(const std::string& destination, std::string_view bytes, mode_t mode) {
    ReplacingFile file(destination, mode);
    file.write(bytes);
    file.commit();
}

// Keeps to atomic loads and unlink, which a signal handler may use; locks or allocation could
// deadlock there.
void removeUncommittedFiles() noexcept {
    for (Slot& slot : slots)
        if (slot.live.load()) ::unlink(slot.name.data());
}

}  // namespace platform
