// Checked reads: the file's type and size are looked at before any byte of it is read.
#include "platform/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "platform/errors.h"

namespace platform {

namespace {

std::string kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "it is a folder";
    if (S_ISFIFO(mode)) return "it is a pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device";
    if (S_ISSOCK(mode)) return "it is a socket";
    return "it is not a regular file";
}

// The limit is inclusive: with a limit of 100, a file of 100 bytes passes and one of 101 throws.
// The type is tested first, as the size means little for a pipe or a device.
void checkRegular(const struct stat& st, const std::string& path, std::size_t limit, const std::string& what) {
    if (!S_ISREG(st.st_mode)) throw LoadError(path + ": cannot open " + what + " (" + kindOf(st.st_mode) + ")");
    if (std::size_t(st.st_size) > limit)
        throw LoadError(path + ": " + what + " of " + std::to_string(st.st_size) + " bytes, more than " +
                        std::to_string(limit));
}

// head caps the bytes returned, while limit applies to the whole file: a large file is refused
// even when a few bytes of it are wanted.
template <class Bytes>
Bytes readChecked(const std::string& path, std::size_t head, std::size_t limit, const std::string& what) {
    struct stat st {};
    // Looking at the path first refuses a pipe or device without opening it.
    if (::stat(path.c_str(), &st) != 0) throw LoadError(path + ": cannot open " + what);
    checkRegular(st, path, limit, what);
    // Without blocking: should a pipe take the file's place in the meantime, opening it must not wait.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    // Out of file handles is the machine's trouble, not the file's.
    if (fd < 0 && (errno == EMFILE || errno == ENFILE))
        throw MachineError(path + ": cannot open " + what + ": too many open files");
    if (fd < 0) throw LoadError(path + ": cannot open " + what);
    Bytes bytes;
    try {
        // The path may name another file by now, so the check is repeated on the handle that will
        // be read.
        if (::fstat(fd, &st) != 0) throw LoadError(path + ": cannot open " + what);
        checkRegular(st, path, limit, what);
        // One byte past the limit is enough to notice growth: with a limit of 100, reading a 101st
        // byte throws below. The limit must be less than the largest size_t, or the sum wraps to
        // 0.
        std::size_t want = std::min(head, limit + 1);
        char buf[65536];
        while (bytes.size() < want) {
            ssize_t n = ::read(fd, buf, std::min(sizeof buf, want - bytes.size()));
            // A signal interrupted the read before it got any data; try again.
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) throw LoadError(path + ": cannot read " + what);
            // The file may end before head bytes; the shorter result is no error.
            if (n == 0) break;
            bytes.insert(bytes.end(), buf, buf + n);
        }
        // A file that grew past the limit since it was looked at.
        if (bytes.size() > limit)
            throw LoadError(path + ": " + what + " of more than " + std::to_string(limit) + " bytes");
    } catch (...) {
        ::close(fd);
        // Rethrown as it was, so callers can still tell LoadError from MachineError.
        throw;
    }
    ::close(fd);
    return bytes;
}

}  // namespace

std::string readInputFile(const std::string& path, std::size_t limit, const std::string& what) {
    return readChecked<std::string>(path, std::string::npos, limit, what);
}

std::vector<unsigned char> readInputBytes(const std::string& path, std::size_t limit, const std::string& what) {
    return readChecked<std::vector<unsigned char>>(path, std::string::npos, limit, what);
}

// Reports every failure as null instead of throwing, and sets no size limit. The caller closes the
// returned file.
std::FILE* openRegularFile(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return nullptr;
    struct stat st {};
    std::FILE* file = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) ? ::fdopen(fd, "rb") : nullptr;
    // Once fdopen succeeds the descriptor belongs to the FILE, so it is closed here only when
    // there is none.
    if (!file) ::close(fd);
    return file;
}

std::string readInputHead(const std::string& path, std::size_t head, std::size_t limit, const std::string& what) {
    return readChecked<std::string>(path, head, limit, what);
}

}  // namespace platform
