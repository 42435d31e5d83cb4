// Reading the flags of sooth and of each subcommand the same way: one help layout, the help on
// --help, one line for a bad flag.
#pragma once

#include <CLI/CLI.hpp>

#include <optional>

struct DayRequest;

// Each flag and its description on one line of the help: the left column shows the flag's value
// and whether it repeats, not CLI11's "Needs:" and "Excludes:", which the descriptions say.
void UseHelpLayout(CLI::App& cli);

// Parses argv into cli, in the help layout above. --help prints the help and gives status 0; a bad flag is one line on
// standard error and status 2; std::nullopt means the subcommand goes on.
std::optional<int> ParseSubcommandFlags(CLI::App& cli, int argc, char** argv);

// The flags that say whose day to read, as sooth today and sooth notify both take them: --scene,
// --lang, --prefs, --config and --today, each checked as it is read.
void AddDayRequestFlags(CLI::App& cli, DayRequest& request);
