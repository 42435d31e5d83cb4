// Opening an address with xdg-open: its standard streams go to /dev/null, its exit is awaited
// beside the frame loop (a browser started in the foreground may keep it for minutes).
#include "sdl/url_opener.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <thread>

extern char** environ;

namespace platform::sdl {

void openWithDesktop(const std::string& url, std::function<void(const std::string&)> warn) {
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    const char* opener = "xdg-open";
    char* argv[] = {const_cast<char*>(opener), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    int failed = posix_spawnp(&pid, opener, &quiet, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (failed != 0) {
        warn("cannot open " + url + ": " + opener + ": " + std::strerror(failed));
        return;
    }
    std::thread([pid, url, warn = std::move(warn)] {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        // A warning that cannot be made (out of memory) is lost: this thread never ends the process.
        try {
            if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
                warn("cannot open " + url + ": xdg-open ended with status " + std::to_string(WEXITSTATUS(status)));
        } catch (...) {
        }
    }).detach();
}

}  // namespace platform::sdl
