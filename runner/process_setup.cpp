// The open-file limit, and the lines Fontconfig prints on standard error itself.
#include "process_setup.h"

#include <fontconfig/fontconfig.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/errors.h"
#include "report.h"

namespace runner {

namespace {
// A run opens the store and its journal, scene, fonts, pictures and the window's connections: a
// few dozen files at once. Below that, opens fail at random places (a scene, a picture, the
// store), each of which would be reported as if its file were at fault.
constexpr rlim_t kFilesARunNeeds = 64;
constexpr std::size_t kLineBytes = 200;
constexpr std::size_t kCaught = std::size_t{64} * 1024;
}  // namespace

void ensureOpenFileLimit() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur >= kFilesARunNeeds) return;
    if (limit.rlim_max == RLIM_INFINITY || limit.rlim_max >= kFilesARunNeeds) {
        rlimit raised = limit;
        raised.rlim_cur = kFilesARunNeeds;
        if (::setrlimit(RLIMIT_NOFILE, &raised) == 0) return;
    }
    throw platform::MachineError("too many open files: this process may open " + std::to_string(limit.rlim_cur) +
                                 " (ulimit -n) and a run needs " + std::to_string(kFilesARunNeeds));
}

// Standard error is pointed at an anonymous file for the moment of the call, then read back.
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
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    std::string caught(kCaught, '\0');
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
