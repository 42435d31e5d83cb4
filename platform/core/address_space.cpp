// Reading the address space in use from /proc and the limit from getrlimit.
#include "platform/address_space.h"

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>

namespace platform {

void keepMallocArenasFew() { mallopt(M_ARENA_MAX, 4); }

std::uint64_t addressSpaceInUse() {
    unsigned long long pages = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%llu", &pages) != 1) pages = 0;
        std::fclose(f);
    }
    return pages * std::uint64_t(sysconf(_SC_PAGESIZE));
}

std::uint64_t addressSpaceLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return 0;
    return limit.rlim_cur;
}

}  // namespace platform
