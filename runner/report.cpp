// Writing warnings and failures to standard error, one line each.
#include "report.h"

#include <cstdio>
#include <exception>
#include <new>
#include <stdexcept>

#include "platform/errors.h"
#include "platform/printable.h"

namespace runner {

// The text goes through platform::printable and is then passed as an argument of %s, so a percent
// sign in a message or file name is not read as a format.
void printWarning(const std::string& line) {
    std::fprintf(stderr, "sooth: warning: %s\n", platform::printable(line).c_str());
    std::fflush(stderr);
}

void printNote(const std::string& line) {
    std::fprintf(stderr, "sooth: %s\n", platform::printable(line).c_str());
    std::fflush(stderr);
}

int fail(const std::string& line) {
    std::fprintf(stderr, "sooth: %s\n", platform::printable(line).c_str());
    return 2;
}

int runGuarded(const std::function<int()>& command) {
    // Borrows fail for its print only: the 2 it returns is dropped, and the caller gets 1.
    auto internal = [](const std::string& what) {
        fail("internal error: " + what);
        return 1;
    };
    // The first matching handler wins, so the specific types must stay above std::exception.
    // Placed below it, std::invalid_argument would be told as an internal error with status 1
    // instead of 2.
    try {
        return command();
    } catch (const platform::LoadError& e) {
        return fail(e.what());
    } catch (const std::invalid_argument& e) {
        return fail(e.what());
    } catch (const platform::MachineError& e) {
        fail(e.what());
        return 1;
    } catch (const std::bad_alloc&) {
        return internal("out of memory");
    } catch (const std::exception& e) {
        return internal(e.what());
    } catch (...) {
        return internal("unknown exception");
    }
}

}  // namespace runner
