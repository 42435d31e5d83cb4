// Flag values are read strictly: what a person types must mean one thing only.
#include "flag_values.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <regex>

#include "platform/date.h"
#include "platform/printable.h"

namespace runner {

namespace {

// Empty text is refused here, so callers need no length check of their own: "-" and "5." fail in
// the readers below because the part after the sign or the point is empty.
bool digitsOnly(const std::string& text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

// Nothing comes back both for a character that is not a digit and for a number above 2^64-1:
// from_chars reports 18446744073709551616 as out of range instead of wrapping it to 0.
std::optional<std::uint64_t> parseUnsigned(const std::string& text) {
    if (!digitsOnly(text)) return std::nullopt;
    std::uint64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Takes off the sign, then requires digits on both sides of a point: "-0.5" gives -0.5, while
// ".5", "5.", "1e3" and "1.2.3" give nothing. Testing the characters first also keeps out the
// "inf" and "nan" that from_chars would accept.
std::optional<double> parseDecimal(const std::string& text) {
    bool negative = text.starts_with("-");
    std::string digits = text.substr(negative ? 1 : 0);
    std::size_t point = digits.find('.');
    // Without a point, find gives npos and substr takes the whole text, so this one test covers
    // "30" as well as the "59" of "59.94".
    if (!digitsOnly(digits.substr(0, point))) return std::nullopt;
    if (point != std::string::npos && !digitsOnly(digits.substr(point + 1))) return std::nullopt;
    double value = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::fixed);
    if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return negative ? -value : value;
}

// A reader from a test of the text and a conversion of it once it passed.
template <class T>
FlagReader<T> reader(const std::function<std::optional<T>(const std::string&)>& read, const std::string& problem) {
    // The reader outlives this call, so it holds copies of read and problem.
    return [read, problem](const std::string& text, std::string& why) -> std::optional<T> {
        std::optional<T> value = read(text);
        if (!value) why = shown(text) + ": " + problem;
        return value;
    };
}

std::optional<std::pair<int, int>> parsePixelSize(const std::string& value) {
    std::size_t x = value.find('x');
    if (x == std::string::npos) return std::nullopt;
    std::string width = value.substr(0, x), height = value.substr(x + 1);
    // At most five digits a side keeps std::stoi from throwing on overflow. Leading zeros count
    // towards the five, and a second "x" lands in height, where it fails the digit test.
    if (!digitsOnly(width) || !digitsOnly(height) || width.size() > 5 || height.size() > 5) return std::nullopt;
    return std::pair{std::stoi(width), std::stoi(height)};
}

}  // namespace

std::string shown(const std::string& value) {
    constexpr std::size_t kMax = 120;
    std::string out = value;
    if (out.size() > kMax) {
        // out[cut] is the first byte dropped. While it is a UTF-8 continuation byte, the cut moves
        // back to the start of that character: a two-byte character at bytes 119 and 120 is
        // dropped whole, with the cut at 119.
        std::size_t cut = kMax;
        while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80) --cut;
        out = out.substr(0, cut) + "...";
    }
    return platform::printable(out);
}

FlagReader<int> wholeNumber(int lowest, int highest) {
    return [lowest, highest](const std::string& text, std::string& why) -> std::optional<int> {
        const bool negative = text.starts_with("-");
        const std::string digits = text.substr(negative ? 1 : 0);
        if (!digitsOnly(digits)) {
            why = shown(text) + ": expected a whole number in decimal digits";
            return std::nullopt;
        }
        // Digits beyond 64 bits are out of any range as well.
        std::optional<std::uint64_t> magnitude = parseUnsigned(digits);
        // 1e30 stands in for a magnitude too big to parse. It lies beyond every int, so such text
        // gets the range message, with either sign, and not the one about digits.
        long double value = magnitude ? static_cast<long double>(*magnitude) : 1e30L;
        if (negative) value = -value;
        if (value < lowest || value > highest) {
            why = "Value " + shown(text) + " not in range " + std::to_string(lowest) + " to " + std::to_string(highest);
            return std::nullopt;
        }
        // Both bounds are ints, so a value that passed them fits the cast.
        return static_cast<int>(value);
    };
}

// Text that is not digits and a number too large share the one message, wanted.
FlagReader<std::uint64_t> unsignedWhole(const std::string& wanted) {
    return reader<std::uint64_t>(parseUnsigned, wanted);
}

FlagReader<double> decimalNumber(const std::string& wanted, const std::function<bool(double)>& inRange,
                                 const std::string& mustBe) {
    return [wanted, inRange, mustBe](const std::string& text, std::string& why) -> std::optional<double> {
        std::optional<double> value = parseDecimal(text);
        if (!value)
            why = shown(text) + ": " + wanted;
        else if (!inRange(*value))
            why = shown(text) + ": must be " + mustBe;
        // inRange runs a second time here for a value that was read, so it must answer the same
        // each time.
        return value && inRange(*value) ? value : std::nullopt;
    };
}

FlagReader<std::optional<double>> secondsOrNever() {
    return reader<std::optional<double>>(
        [](const std::string& text) -> std::optional<std::optional<double>> {
            // The outer optional says the text was read, the inner one holds the seconds: "never"
            // is a filled outer optional around an empty inner one.
            if (text == "never") return std::optional<double>();
            if (text.starts_with("-")) return std::nullopt;
            std::optional<double> seconds = parseDecimal(text);
            // Returning an empty seconds directly would wrap it in a filled outer optional, and a
            // typing slip would then read as "never".
            if (!seconds) return std::nullopt;
            return seconds;
        },
        "expected seconds (0 or more, in decimal digits) or never");
}

FlagReader<platform::Date> realDate() {
    return [](const std::string& text, std::string& why) -> std::optional<platform::Date> {
        std::optional<platform::Date> date = platform::Date::parseIso(text);
        if (!date) {
            why = shown(text) + ": expected a real date as YYYY-MM-DD";
            return std::nullopt;
        }
        // The date lines name the day after, in four digits; the last year is left whole as a
        // margin, so that no day of it ends up with a five-digit year after the next one.
        if (date->year > 9998) {
            why = shown(text) + ": expected a date up to 9998-12-31 (the date lines keep four-digit years)";
            return std::nullopt;
        }
        return date;
    };
}

// CLI11 takes an empty string from a validator as acceptance and any other as the error message.
CLI::Validator languageCode() {
    return CLI::Validator(
        [](const std::string& value) {
            // Long values are refused before the pattern: std::regex matches recursively.
            static const std::regex pattern(R"([A-Za-z0-9_@.-]{1,35})");
            if (value.size() <= 35 && std::regex_match(value, pattern)) return std::string();
            return std::string("expected a language code such as fr or pt-BR (letters, digits, - _ . @; at most 35)");
        },
        "");
}

FlagReader<std::pair<int, int>> pixelSize(const std::string& example) {
    return [example](const std::string& text, std::string& why) -> std::optional<std::pair<int, int>> {
        std::optional<std::pair<int, int>> size = parsePixelSize(text);
        if (!size) {
            why = shown(text) + ": expected WxH, as " + example;
            return std::nullopt;
        }
        auto [width, height] = *size;
        // Reached only by text of the right shape: "0x500" is told about the limits, while
        // "100000x500", with six digits, already failed above as not WxH.
        if (width < 16 || height < 16 || width > 8192 || height > 8192) {
            why = shown(text) + ": each side must be 16 to 8192 pixels";
            return std::nullopt;
        }
        return size;
    };
}

FlagReader<std::pair<int, std::string>> frameAndFile() {
    // Read by hand: std::regex recurses once per character, so a long file name would exhaust the stack.
    return reader<std::pair<int, std::string>>(
        [](const std::string& text) -> std::optional<std::pair<int, std::string>> {
            std::size_t colon = text.find(':');
            // A missing colon is npos, which is above 9. The first character that is not a digit
            // must be the colon itself, so the frame is one to nine digits, which fits an int.
            // Later colons belong to the file name: "120:a:b.png" is frame 120 and file "a:b.png".
            if (colon < 1 || colon > 9 || text.find_first_not_of("0123456789") != colon || colon + 1 >= text.size() ||
                text.find_first_of("\r\n", colon) != std::string::npos)
                return std::nullopt;
            return std::pair{std::stoi(text.substr(0, colon)), text.substr(colon + 1)};
        },
        "expected FRAME:FILE");
}

}  // namespace runner
