// Writing warnings and failures to standard error, one line each.
#include "report.h"

#include <cstdio>
#include <exception>
#include <new>
#include <stdexcept>

#include "platform/errors.h"
#include "platform/printable.h"

void PrintWarning(const std::string& line) {
    std::fprintf(stderr, "sooth: warning: %s\n", platform::printable(line).c_str());
    std::fflush(stderr);
}

void PrintNote(const std::string& line) {
    std::fprintf(stderr, "sooth: %s\n", platform::printable(line).c_str());
    std::fflush(stderr);
}

int Fail(const std::string& line) {
    std::fprintf(stderr, "sooth: %s\n", platform::printable(line).c_str());
    return 2;
}

int RunGuarded(const std::function<int()>& command) {
    auto internal = [](const std::string& what) {
        Fail("internal error: " + what);
        return 1;
    };
    try {
        return command();
    } catch (const platform::LoadError& e) {
        return Fail(e.what());
    } catch (const std::invalid_argument& e) {
        return Fail(e.what());
    } catch (const platform::MachineError& e) {
        Fail(e.what());
        return 1;
    } catch (const std::bad_alloc&) {
        return internal("out of memory");
    } catch (const std::exception& e) {
        return internal(e.what());
    } catch (...) {
        return internal("unknown exception");
    }
}
