// A run opens the store and its journal, scene, fonts, pictures and the window's connections: a
// few dozen files at once. Below that, opens fail at random places (a scene, a picture, the
// store), each of which would be reported as if its file were at fault.
#include "file_limit.h"

#include <sys/resource.h>

#include <string>

#include "platform/errors.h"

namespace runner {

namespace {
constexpr rlim_t kFilesARunNeeds = 64;
}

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

}  // namespace runner
