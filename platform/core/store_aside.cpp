// Unique aside names: a rename that refuses to replace, tried with a counter.
#include "store_aside.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>

namespace platform {

namespace {

// Moves from to to unless to exists; falls back to link and unlink where the file system has no
// such rename. Returns 0 or an errno value.
int moveWithoutReplacing(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    if (::link(from.c_str(), to.c_str()) != 0) return errno;
    ::unlink(from.c_str());
    return 0;
}

// The first bytes of name, at most limit, not cutting a UTF-8 sequence.
std::string prefixOf(const std::string& name, std::size_t limit) {
    if (name.size() <= limit) return name;
    std::size_t cut = limit;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
    return name.substr(0, cut);
}

}  // namespace

std::string setStoreAside(const std::string& path, std::string& error) {
    namespace fs = std::filesystem;
    char stamp[32];
    std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &t);
    fs::path original(path);
    std::string base = original.filename().string();
    constexpr std::size_t kCompanion = 4;  // "-wal", "-shm"
    for (int n = 0; n < 10000; ++n) {
        std::string suffix = std::string(".damaged-") + stamp + (n ? "-" + std::to_string(n) : "");
        std::string name = prefixOf(base, NAME_MAX - kCompanion - suffix.size()) + suffix;
        std::string aside = (original.parent_path() / name).string();
        int err = moveWithoutReplacing(path, aside);
        if (err == EEXIST) continue;
        if (err != 0) {
            error = std::strerror(err);
            return {};
        }
        for (const char* companion : {"-wal", "-shm"})
            if (::access((path + companion).c_str(), F_OK) == 0)
                moveWithoutReplacing(path + companion, aside + companion);
        return aside;
    }
    error = "every aside name is taken";
    return {};
}

}  // namespace platform
