// The process's address space against its limit (ulimit -v, RLIMIT_AS).
#pragma once

#include <cstdint>

namespace platform {

// glibc gives every thread that allocates an arena of its own, reserving 64 MB of address space
// each; the GL driver's and the decoders' threads made a card run reserve over 3 GB that way.
// A few arenas serve them as well. Once, at the start of main, before any thread starts.
void keepMallocArenasFew();

// Bytes of address space the process has mapped now, and the limit (0: none).
std::uint64_t addressSpaceInUse();
std::uint64_t addressSpaceLimit();

}  // namespace platform
