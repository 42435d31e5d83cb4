// Flag values are read by hand and strictly: what a person types must mean one thing only.
#include "flag_values.h"

#include <charconv>
#include <regex>
#include <stdexcept>

#include "platform/printable.h"

std::string shown(const std::string& value) {
    constexpr std::size_t kMax = 120;
    std::string out = value;
    if (out.size() > kMax) {
        std::size_t cut = kMax;
        while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80) --cut;
        out = out.substr(0, cut) + "...";
    }
    return platform::printable(out);
}

std::optional<std::uint64_t> DecimalWhole(const std::string& text) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    std::uint64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<double> DecimalNumber(const std::string& text) {
    std::size_t point = text.find('.');
    if (!DecimalWhole(text.substr(0, point))) return std::nullopt;
    if (point != std::string::npos && !DecimalWhole(text.substr(point + 1))) return std::nullopt;
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

platform::Date CheckedToday(const std::string& value) {
    auto date = platform::Date::parseIso(value);
    if (!date) throw std::invalid_argument("--today " + shown(value) + ": expected a real date as YYYY-MM-DD");
    return *date;
}

const std::string& CheckedLanguage(const std::string& value) {
    // Long values are refused before the pattern: std::regex matches recursively.
    static const std::regex pattern(R"([A-Za-z0-9_@.-]{1,35})");
    if (value.size() > 35 || !std::regex_match(value, pattern))
        throw std::invalid_argument(
            "--lang: expected a language code such as fr or pt-BR (letters, digits, - _ . @; at most 35)");
    return value;
}
