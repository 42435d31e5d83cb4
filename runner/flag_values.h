// Checking the values given to command-line flags; shared by sooth and its subcommands.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/date.h"

// A value as it may appear in a one-line message: a control character would break the line and
// a huge value would bury the rest of it.
std::string shown(const std::string& value);

// A whole number in decimal digits only: no sign, space, prefix, exponent or empty text.
std::optional<std::uint64_t> DecimalWhole(const std::string& text);
// Decimal digits with an optional fraction ("30", "59.94", "0.5"), nothing else.
std::optional<double> DecimalNumber(const std::string& text);

// --today: a real date as YYYY-MM-DD; throws std::invalid_argument with the one line.
platform::Date CheckedToday(const std::string& value);
// --lang: a plausible language code; throws std::invalid_argument with the one line.
const std::string& CheckedLanguage(const std::string& value);
