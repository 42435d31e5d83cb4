// What every row of a screen's language tables must be, whatever its language: the check for the
// languages that no literal row names, so that a language added as data is checked too.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "common/catalogue.h"
#include "common/screen_texts.h"

namespace language_properties {

// A code that no language file names: it reads the default rows.
inline const std::string kDefault;

// Every literal row's codes.
template <class... Tables>
std::set<std::string> literalCodes(const Tables&... tables) {
    std::set<std::string> codes;
    auto add = [&](const auto& table) {
        for (const auto& row : table) codes.insert(row.codes.begin(), row.codes.end());
    };
    (add(tables), ...);
    return codes;
}

// Whether each code of `wanted` has a row of its own in a table with these codes.
inline bool holdsAll(const std::vector<std::string>& codes, const std::set<std::string>& wanted) {
    return std::ranges::includes(codes, wanted);
}

inline bool holds(const std::vector<std::string>& codes, const std::string& code) {
    return std::ranges::find(codes, code) != codes.end();
}

// Present and well-formed: not empty, valid UTF-8.
inline void expectShowable(const std::string& text, const std::string& what) {
    EXPECT_FALSE(text.empty()) << what;
    EXPECT_NE(app::utf8Length(text), std::string::npos) << what << ": " << text;
}

// The codes of the shared tables and of the screen's own, less the literal ones.
inline std::set<std::string> codesBeyond(const app::ScreenTexts& texts, const std::vector<std::string>& ownCodes,
                                         const std::set<std::string>& literal) {
    std::set<std::string> codes(ownCodes.begin(), ownCodes.end());
    for (const std::vector<std::string>& table :
         {texts.firstView.codes(), texts.repeatView.codes(), texts.buttonNames.codes()})
        codes.insert(table.begin(), table.end());
    std::set<std::string> beyond;
    std::ranges::set_difference(codes, literal, std::inserter(beyond, beyond.end()));
    return beyond;
}

// A language's shared rows. Complete: it has a repeat-view row and names every button the
// default names, as it has its own texts (ownCodes); a first-view row is its choice (without
// one it draws in English), but when it has one, its catalogue is as long as the default's.
inline void expectWholeSharedRows(const app::ScreenTexts& texts, const std::vector<std::string>& ownCodes,
                                  const std::string& code) {
    EXPECT_TRUE(holds(ownCodes, code)) << "no texts of its own";
    EXPECT_TRUE(holds(texts.repeatView.codes(), code)) << "no [repeat_view]";
    EXPECT_TRUE(holds(texts.buttonNames.codes(), code)) << "no [button_names]";
    const app::RepeatViewLine& repeat = texts.repeatView.forLanguage(code);
    expectShowable(repeat.prefix, "repeat_view.prefix");
    expectShowable(repeat.suffix, "repeat_view.suffix");
    const app::ButtonNames& names = texts.buttonNames.forLanguage(code);
    const app::ButtonNames& defaults = texts.buttonNames.forLanguage(kDefault);
    for (const auto& [object, name] : defaults) {
        auto it = names.find(object);
        ASSERT_NE(it, names.end()) << "no name for " << object;
        expectShowable(it->second, "button_names." + object);
    }
    EXPECT_EQ(names.size(), defaults.size());
    if (!holds(texts.firstView.codes(), code)) return;
    const app::FirstViewLines& first = texts.firstView.forLanguage(code);
    expectShowable(first.prefix, "first_view.prefix");
    expectShowable(first.suffix, "first_view.suffix");
    expectShowable(first.comeBack, "first_view.come_back");
    EXPECT_EQ(texts.sentencesFor(code).size(), texts.sentencesFor(kDefault).size()) << first.catalogue;
}

}  // namespace language_properties
