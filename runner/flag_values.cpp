// Flag values are read strictly: what a person types must mean one thing only.
#include "flag_values.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <regex>

#include "platform/date.h"
#include "platform/printable.h"

namespace {

// Empty text is refused, and so is anything with a sign, a space or a point; callers strip a minus
// sign or split at the point first.
bool digitsOnly(const std::string& text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

// std::from_chars reports overflow instead of wrapping: 18446744073709551615 is accepted, and one
// more gives nullopt.
std::optional<std::uint64_t> unsignedWhole(const std::string& text) {
    if (!digitsOnly(text)) return std::nullopt;
    std::uint64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The sign is taken off first and each side of the point must have digits, so ".5", "5." and "-"
// are refused. For "-59.94" the parts "59" and "94" pass, 59.94 is parsed and -59.94 returned.
std::optional<double> decimalNumber(const std::string& text) {
    bool negative = text.starts_with("-");
    std::string digits = text.substr(negative ? 1 : 0);
    std::size_t point = digits.find('.');
    // Without a point, find gave npos and substr takes the whole text, so a plain "30" is checked
    // here alone.
    if (!digitsOnly(digits.substr(0, point))) return std::nullopt;
    if (point != std::string::npos && !digitsOnly(digits.substr(point + 1))) return std::nullopt;
    double value = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::fixed);
    if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return negative ? -value : value;
}

// Drops the zeros before the first digit that counts, keeping a sign and a lone 0.
std::string withoutLeadingZeros(const std::string& text) {
    // "-007" has sign 1 and first 3, giving "-7". In "000" no other digit is found, so first falls
    // back to the last character and one "0" stays. The text must hold at least one digit, which
    // callers check beforehand.
    std::size_t sign = text.starts_with("-") ? 1 : 0;
    std::size_t first = text.find_first_not_of('0', sign);
    if (first == std::string::npos) first = text.size() - 1;
    return text.substr(0, sign) + text.substr(first);
}

// A validator whose message is the value and what is wrong with it.
CLI::Validator saying(const std::function<bool(const std::string&)>& accepts, const std::string& problem) {
    // CLI11 takes an empty result as acceptance and any other text as the error. Both arguments
    // are captured by value because the validator outlives this call.
    return CLI::Validator(
        [accepts, problem](const std::string& value) {
            return accepts(value) ? std::string() : shown(value) + ": " + problem;
        },
        "");
}

// Splits at the first "x"; a second one lands in the height and fails the digit check. Five digits
// at most keep std::stoi within int. Only the form is checked here, the range in PixelSize.
std::optional<std::pair<int, int>> pixelSize(const std::string& value) {
    std::size_t x = value.find('x');
    if (x == std::string::npos) return std::nullopt;
    std::string width = value.substr(0, x), height = value.substr(x + 1);
    if (!digitsOnly(width) || !digitsOnly(height) || width.size() > 5 || height.size() > 5) return std::nullopt;
    return std::pair{std::stoi(width), std::stoi(height)};
}

}  // namespace

std::string shown(const std::string& value) {
    constexpr std::size_t kMax = 120;
    std::string out = value;
    if (out.size() > kMax) {
        // Steps back over UTF-8 continuation bytes so that no character is split. If a two-byte
        // character fills bytes 119 and 120, cut moves from 120 to 119 and the whole character is
        // dropped.
        std::size_t cut = kMax;
        while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80) --cut;
        out = out.substr(0, cut) + "...";
    }
    return platform::printable(out);
}

// Rewrites the value in place, so it must be attached with transform, as runNotify does for
// --wait. Size is not limited here; that is left to the conversion and range check that follow.
CLI::Validator WholeNumber() {
    return CLI::Validator(
        [](std::string& value) {
            if (!digitsOnly(value.substr(value.starts_with("-") ? 1 : 0)))
                return shown(value) + ": expected a whole number in decimal digits";
            value = withoutLeadingZeros(value);
            return std::string();
        },
        "");
}

CLI::Validator UnsignedWhole(const std::string& wanted) {
    return CLI::Validator(
        [wanted](std::string& value) {
            if (!unsignedWhole(value)) return shown(value) + ": " + wanted;
            value = withoutLeadingZeros(value);
            return std::string();
        },
        "");
}

CLI::Validator DecimalNumber(const std::string& wanted) {
    return saying([](const std::string& value) { return decimalNumber(value).has_value(); }, wanted);
}

// Text that does not parse is tested as 0, so the form has to be checked by DecimalNumber first.
CLI::Validator NumberWhere(const std::function<bool(double)>& inRange, const std::string& mustBe) {
    return saying([inRange](const std::string& value) { return inRange(decimalNumber(value).value_or(0)); },
                  "must be " + mustBe);
}

double NumberOf(const std::string& value) { return decimalNumber(value).value(); }

// The minus sign itself is refused, so "-0" fails although it equals zero.
CLI::Validator SecondsOrNever() {
    return saying(
        [](const std::string& value) { return value == "never" || (!value.starts_with("-") && decimalNumber(value)); },
        "expected seconds (0 or more, in decimal digits) or never");
}

CLI::Validator RealDate() {
    return saying([](const std::string& value) { return platform::Date::parseIso(value).has_value(); },
                  "expected a real date as YYYY-MM-DD");
}

CLI::Validator LanguageCode() {
    return CLI::Validator(
        [](const std::string& value) {
            // Long values are refused before the pattern: std::regex matches recursively.
            static const std::regex pattern(R"([A-Za-z0-9_@.-]{1,35})");
            // An empty value fails too, since the pattern wants at least one character.
            if (value.size() <= 35 && std::regex_match(value, pattern)) return std::string();
            return std::string("expected a language code such as fr or pt-BR (letters, digits, - _ . @; at most 35)");
        },
        "");
}

CLI::Validator PixelSize(const std::string& example) {
    return CLI::Validator(
        [example](const std::string& value) {
            // Form and range get separate messages: "8x8" parses and is told the limits, while
            // "100000x10" has six digits on one side and is told the form.
            std::optional<std::pair<int, int>> size = pixelSize(value);
            if (!size) return shown(value) + ": expected WxH, as " + example;
            auto [width, height] = *size;
            if (width < 16 || height < 16 || width > 8192 || height > 8192)
                return shown(value) + ": each side must be 16 to 8192 pixels";
            return std::string();
        },
        "");
}

std::pair<int, int> SizeOf(const std::string& value) { return pixelSize(value).value(); }

CLI::Validator FrameAndFile() {
    // Read by hand: std::regex recurses once per character, so a long file name would exhaust the stack.
    return saying(
        [](const std::string& value) {
            // The first non-digit must be the colon itself, so only digits stand before it. A
            // missing colon is npos and fails colon <= 9. In "120:out.png" both positions are 3;
            // "120:" fails because nothing follows.
            std::size_t colon = value.find(':');
            return colon >= 1 && colon <= 9 && value.find_first_not_of("0123456789") == colon &&
                   colon + 1 < value.size() && value.find_first_of("\r\n", colon) == std::string::npos;
        },
        "expected FRAME:FILE");
}

// Nine digits at most fit an int, so std::stoi cannot overflow on an accepted value. Only the
// first colon separates: "5:a:b" gives frame 5 and file "a:b".
std::pair<int, std::string> FrameAndFileOf(const std::string& value) {
    std::size_t colon = value.find(':');
    return {std::stoi(value.substr(0, colon)), value.substr(colon + 1)};
}
