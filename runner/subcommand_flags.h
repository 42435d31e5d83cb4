// Reading a subcommand's flags the same way in each: its help on --help, one line for a bad flag.
#pragma once

#include <CLI/CLI.hpp>

#include <optional>

// Parses argv into cli. --help prints the help and gives status 0; a bad flag is one line on
// standard error and status 2; std::nullopt means the subcommand goes on.
std::optional<int> ParseSubcommandFlags(CLI::App& cli, int argc, char** argv);
