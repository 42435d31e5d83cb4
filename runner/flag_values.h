// Checking the values given to command-line flags: CLI11 validators shared by sooth and its
// subcommands. Each one's message says what is wrong with the value; CLI11 puts the flag's name in
// front ("--fps: 0: must be above 0 and at most 1000"), so every bad value is one line naming it.
#pragma once

#include <CLI/CLI.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/date.h"

namespace runner {

// A value as it may appear in a one-line message: a control character would break the line and
// a huge value would bury the rest of it.
std::string shown(const std::string& value);

// A flag's text read once, into its value. A reader returns the value, or nothing with problem
// set to what is wrong, the text shown first ("1080*1920: expected WxH, as 1080x1920").
template <class T>
using FlagReader = std::function<std::optional<T>(const std::string& text, std::string& problem)>;

// Adds --name, whose text read gives to store; a bad text is one line naming the flag, the text
// and the fault. A flag given again (repeatable) stores each value in turn.
template <class T>
CLI::Option* addReadFlag(CLI::App& cli, const std::string& name, const FlagReader<T>& read,
                         const std::function<void(T)>& store, const std::string& description, bool repeatable = false) {
    auto readOne = [name, read, store](const std::string& text) {
        std::string problem;
        std::optional<T> value = read(text, problem);
        if (!value) throw CLI::ValidationError(name, problem);
        store(std::move(*value));
    };
    if (repeatable)
        return cli.add_option_function<std::vector<std::string>>(
            name,
            [readOne](const std::vector<std::string>& texts) {
                for (const std::string& text : texts) readOne(text);
            },
            description);
    return cli.add_option_function<std::string>(name, readOne, description);
}
// The same into a variable.
template <class T>
CLI::Option* addReadFlag(CLI::App& cli, const std::string& name, const FlagReader<T>& read, T& into,
                         const std::string& description) {
    return addReadFlag<T>(
        cli, name, read, [&into](T value) { into = std::move(value); }, description);
}

// A whole number from lowest to highest in decimal digits: no space, plus sign, prefix or
// exponent. A minus sign is read, so that a negative number is called out of range rather than a
// typing slip; leading zeros are only zeros (not octal).
FlagReader<int> wholeNumber(int lowest, int highest);
// A whole number from 0 to 2^64-1 in decimal digits only (no wrapping of "-1", no silent
// overflow); wanted says what the flag takes.
FlagReader<std::uint64_t> unsignedWhole(const std::string& wanted);
// Decimal digits with an optional fraction ("30", "59.94", "0.5"), and a minus sign as above;
// wanted says what the flag takes; the number must then pass inRange, else it `mustBe`.
FlagReader<double> decimalNumber(const std::string& wanted, const std::function<bool(double)>& inRange,
                                 const std::string& mustBe);
// --ad-ready-at: "never" (nothing inside), or seconds as digits with an optional fraction.
FlagReader<std::optional<double>> secondsOrNever();
// A real date as YYYY-MM-DD.
FlagReader<platform::Date> realDate();
// A plausible language code: letters, digits, - _ . @, at most 35 characters.
CLI::Validator languageCode();
// WxH in pixels, each side 16 to 8192; example is shown in the message.
FlagReader<std::pair<int, int>> pixelSize(const std::string& example);
// FRAME:FILE with a frame of at most nine digits and a file name on one line.
FlagReader<std::pair<int, std::string>> frameAndFile();

}  // namespace runner
