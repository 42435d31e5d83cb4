// A global operator new that counts while asked to.
#include "alloc_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<bool> counting{false};
std::atomic<std::size_t> count{0};
}  // namespace

void* operator new(std::size_t n) {
    if (counting.load(std::memory_order_relaxed)) count.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would be taken for a failure, so an empty request asks for
    // one byte.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace alloc_counter {
void start() {
    // Cleared before the flag goes up, so an allocation counted right after the switch is not
    // wiped.
    count = 0;
    counting = true;
}
std::size_t stop() {
    counting = false;
    return count;
}
}  // namespace alloc_counter
