// Standard error is pointed at an anonymous file for the moment of the call, then read back.
#include "library_messages.h"

#include <fontconfig/fontconfig.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "report.h"

namespace runner {

namespace {
// Makes Fontconfig look at the locale while descriptor 2 points at a memory file, then repeats
// what was caught, line by line, as bounded warnings.
constexpr std::size_t kLineBytes = 200;
constexpr std::size_t kCaught = std::size_t{64} * 1024;
}  // namespace

void takeFontconfigLocaleWarnings() {
    std::fflush(stderr);
    int saved = ::dup(2);
    int sink = ::memfd_create("sooth-library-messages", MFD_CLOEXEC);
    if (saved < 0 || sink < 0 || ::dup2(sink, 2) < 0) {
        if (saved >= 0) ::close(saved);
        if (sink >= 0) ::close(sink);
        return;
    }
    if (FcStrSet* languages = FcGetDefaultLangs()) FcStrSetDestroy(languages);
    // Text still buffered by stdio must reach the sink before descriptor 2 is put back, or it
    // would appear raw.
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    std::string caught(kCaught, '\0');
    // Read from offset 0 explicitly, since the writes left the shared file offset at the end; text
    // past 64 KiB is dropped.
    ssize_t n = ::pread(sink, caught.data(), caught.size(), 0);
    ::close(sink);
    caught.resize(n > 0 ? std::size_t(n) : 0);
    std::size_t start = 0;
    while (start < caught.size()) {
        std::size_t end = caught.find('\n', start);
        if (end == std::string::npos) end = caught.size();
        std::string line = caught.substr(start, end - start);
        if (line.size() > kLineBytes) line = line.substr(0, kLineBytes) + "...";
        if (!line.empty()) printWarning(line);
        start = end + 1;
    }
}

}  // namespace runner
