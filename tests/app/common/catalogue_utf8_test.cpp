// The catalogue loader's UTF-8 check: only the shortest form of a real code point passes; NUL,
// which would cut a stored sentence short, does not.
#include <gtest/gtest.h>

#include <string>

#include "common/catalogue.h"

namespace {

// One row of the table below: raw bytes and the number of characters utf8Length must count in
// them. The bytes are a std::string, not a char pointer, so that a NUL can stand inside them.
struct Utf8Case {
    const char* name;
    std::string bytes;
    std::size_t length;  // npos: refused
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// Utf8Case. A failing row is then reported by its name.
void PrintTo(const Utf8Case& c, std::ostream* os) { *os << c.name; }

class Utf8Check : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Check, CountsRealCharactersAndRefusesTheRest) {
    EXPECT_EQ(app::utf8Length(GetParam().bytes), GetParam().length);
}

// Refusal is reported as npos, not as 0, which leaves 0 free as a count.
constexpr std::size_t kRefused = std::string::npos;

// Several rows sit on either side of a limit: ED 9F BF is U+D7FF and counts as 1, while ED A0 80
// would be U+D800, a surrogate; F4 8F BF BF is U+10FFFF, and F4 90 80 80 would be one past it. The
// Nul row passes its size 3 explicitly, since a bare literal would end at the "a". Row names
// become test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Catalogue, Utf8Check,
    ::testing::Values(
        Utf8Case{"Ascii", "Hoy", 3}, Utf8Case{"TwoByteForm", "\xC3\xA9t\xC3\xA9", 3},
        Utf8Case{"ThreeByteForm", "\xE4\xBB\x8A\xE6\x97\xA5", 2}, Utf8Case{"FourByteForm", "\xF0\x9F\x8C\x9F", 1},
        Utf8Case{"LastCodePoint", "\xF4\x8F\xBF\xBF", 1}, Utf8Case{"BelowTheSurrogates", "\xED\x9F\xBF", 1},
        Utf8Case{"Nul", std::string("a\0b", 3), kRefused}, Utf8Case{"OverlongSlash", "\xC0\xAF", kRefused},
        Utf8Case{"OverlongC1", "\xC1\xBF", kRefused}, Utf8Case{"OverlongThreeBytes", "\xE0\x80\xAF", kRefused},
        Utf8Case{"OverlongFourBytes", "\xF0\x80\x80\xAF", kRefused},
        Utf8Case{"HighSurrogate", "\xED\xA0\x80", kRefused}, Utf8Case{"LowSurrogate", "\xED\xBF\xBF", kRefused},
        Utf8Case{"AboveU10FFFF", "\xF4\x90\x80\x80", kRefused},
        Utf8Case{"FiveByteLead", "\xF8\x88\x80\x80\x80", kRefused}, Utf8Case{"LoneContinuation", "\x80", kRefused},
        Utf8Case{"CutSequence", "\xE4\xBB", kRefused}, Utf8Case{"BadContinuation", "\xE4\x41\x8A", kRefused}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
