// Every file the program writes whole (the window's state, notify's schedule files, dumps,
// screenshots, cards, the picture cache) is written under a new, unique name in its destination's
// folder, then renamed over the destination: a reader never sees half a file, and the final name
// is replaced, never written through. The new name is created with O_CREAT | O_EXCL | O_NOFOLLOW,
// so no existing file and no symbolic link planted under it is ever opened.
#pragma once

#include <sys/types.h>

#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

// "DESTINATION: cannot write file (the system's reason)"; errorNumber is errno's value.
class FileWriteError : public std::runtime_error {
public:
    FileWriteError(const std::string& destination, int errorNumber);
    int errorNumber() const { return errorNumber_; }

private:
    int errorNumber_;
};

class ReplacingFile {
public:
    // The new file, empty, with mode (less the umask). Throws FileWriteError.
    explicit ReplacingFile(std::string destination, mode_t mode = 0666);
    // Removes the new file unless it was committed.
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    int fd() const { return fd_; }
    const std::string& destination() const { return destination_; }
    // A name of the new file itself (through /proc/self/fd), for writers that open by name: it
    // reaches this file whatever is done meanwhile to its name in the folder.
    std::string writerPath() const;
    // Appends bytes; throws FileWriteError (EFBIG past ulimit -f, ENOSPC on a full disk...).
    void write(std::string_view bytes);
    // Closes the file and renames it over the destination. Throws FileWriteError.
    void commit();

private:
    std::string destination_, name_;
    int fd_ = -1;
    int slot_ = -1;
    bool committed_ = false;
};

// The destination replaced by bytes, through a ReplacingFile.
void replaceFile(const std::string& destination, std::string_view bytes, mode_t mode = 0666);

// Removes every new file not yet committed. Safe inside a signal handler: a run ended by a signal
// leaves none behind.
void removeUncommittedFiles() noexcept;

}  // namespace platform
