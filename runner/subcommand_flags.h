// Reading the flags of sooth and of each subcommand the same way: one help layout, the help on
// --help, one line for a bad flag.
#pragma once

#include <CLI/CLI.hpp>

#include <optional>
#include <string>

namespace runner {

struct DayRequest;

// The one wording of -h,--help in every help.
inline constexpr const char* kHelpDescription = "Show this help and exit";

// The help's layout: no line wider than 80 columns, each flag's description beside it, the
// flag's value named; usageTail goes on after the usage line (more forms of the command).
void useHelpLayout(CLI::App& cli, const std::string& usageTail = "");

// Parses argv into cli, in the help layout above. --help prints the help and gives status 0; a bad flag is one line on
// standard error and status 2; std::nullopt means the subcommand goes on.
std::optional<int> parseSubcommandFlags(CLI::App& cli, int argc, char** argv);

// The flags that say whose day to read, as sooth today and sooth notify both take them: --scene,
// --lang, --prefs, --config and --today, each checked as it is read.
void addDayRequestFlags(CLI::App& cli, DayRequest& request);

}  // namespace runner
