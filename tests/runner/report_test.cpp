// The program's top-level handler: whatever a command throws ends as one line and an exit
// status, 2 for bad input and 1 for a fault of the program itself.
#include "report.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <string>

#include "platform/errors.h"

namespace {

struct Escape {
    const char* name;
    std::function<int()> command;
    int status;
    std::string line;  // all that is printed on standard error
};
void PrintTo(const Escape& e, std::ostream* os) { *os << e.name; }

class TopLevel : public ::testing::TestWithParam<Escape> {};

TEST_P(TopLevel, TurnsWhatEscapesIntoOneLineAndAStatus) {
    ::testing::internal::CaptureStderr();
    int status = runner::runGuarded(GetParam().command);
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, GetParam().status);
    EXPECT_EQ(err, GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(
    Report, TopLevel,
    ::testing::Values(
        Escape{"StatusOfTheCommand", [] { return 0; }, 0, ""},
        Escape{"LoadError", []() -> int { throw platform::LoadError("scene.json: object 'Ring': unknown component"); },
               2, "sooth: scene.json: object 'Ring': unknown component\n"},
        Escape{"BadArgument", []() -> int { throw std::invalid_argument("--today 1: expected a real date"); }, 2,
               "sooth: --today 1: expected a real date\n"},
        Escape{"MachineError",
               []() -> int { throw platform::MachineError("cannot open a window: no display answers"); }, 1,
               "sooth: cannot open a window: no display answers\n"},
        Escape{"LogicError", []() -> int { throw std::out_of_range("map::at"); }, 1,
               "sooth: internal error: map::at\n"},
        Escape{"OutOfMemory", []() -> int { throw std::bad_alloc(); }, 1, "sooth: internal error: out of memory\n"},
        Escape{"NotAnException", []() -> int { throw 42; }, 1, "sooth: internal error: unknown exception\n"},
        // What escapes may carry text from outside: it stays one line and shows no control characters.
        Escape{"ControlCharacters", []() -> int { throw platform::LoadError("a\nb\x1b[2J"); }, 2, "sooth: a?b?[2J\n"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
