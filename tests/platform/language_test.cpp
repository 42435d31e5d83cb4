// The desktop's language as a Java-style code: which variable wins and how its value is read.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "platform/language.h"

using namespace platform;

namespace {

// One environment with the code expected from it. A variable left out of env counts as unset, so a
// row needs to name only the variables it is about.
struct LanguageCase {
    std::map<std::string, std::string> env;
    const char* fallback;  // nullptr: no fallback
    const char* expected;
};

// C and POSIX name no language, so they don't end the search: LC_ALL=C with LANG=pt_BR.UTF-8 goes
// on to LANG and gives pt, and LANG=C alone goes on to the fallback, where ko_KR gives ko.
TEST(DesktopLanguage, ReadsTheEnvironmentInOrderAndReportsJavaCodes) {
    const LanguageCase cases[] = {
        {{{"LANGUAGE", "fr:de"}, {"LC_ALL", "es_ES.UTF-8"}, {"LC_MESSAGES", "it_IT"}, {"LANG", "en_US"}}, "ja", "fr"},
        {{{"LANGUAGE", ""}, {"LC_ALL", "es_ES.UTF-8"}, {"LC_MESSAGES", "it_IT"}, {"LANG", "en_US"}}, nullptr, "es"},
        {{{"LC_MESSAGES", "it_IT"}, {"LANG", "en_US"}}, nullptr, "it"},
        {{{"LANG", "de_DE.UTF-8"}}, "ja", "de"},
        {{{"LC_ALL", "C"}, {"LANG", "pt_BR.UTF-8"}}, nullptr, "pt"},
        {{{"LC_ALL", "POSIX"}, {"LC_MESSAGES", "C.UTF-8"}, {"LANG", "nl_NL"}}, nullptr, "nl"},
        {{{"LANG", "C"}}, "ko_KR", "ko"},
        {{{"LANG", "id_ID.UTF-8"}}, nullptr, "in"},
        {{{"LANG", "he_IL.UTF-8"}}, nullptr, "iw"},
        {{{"LANG", "yi_US"}}, nullptr, "ji"},
        {{{"LANGUAGE", "id"}}, nullptr, "in"},
        {{{"LANG", "HE"}}, nullptr, "iw"},
        {{{"LANG", "zh_TW.Big5"}}, nullptr, "zh"},
        {{{"LANG", "sr_RS@latin"}}, nullptr, "sr"},
        {{{"LANG", "sr@latin"}}, nullptr, "sr"},
        {{{"LANG", "en-GB"}}, nullptr, "en"},
        {{{"LANG", "RU_ru"}}, nullptr, "ru"},
        {{{"LANG", "\xd1\x80\xd1\x83"}}, "uk-UA", "uk"},
        {{}, "in_ID", "in"},
        {{}, "", "en"},
        {{}, nullptr, "en"},
    };
    for (const LanguageCase& c : cases) {
        // Takes the place of the process's getenv, so the machine's own settings can't sway the
        // result. The pointer it returns points into c.env, which outlives the call.
        auto getenv = [&c](const char* name) -> const char* {
            auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        };
        // Stays an empty std::function when the row has no fallback; calling it then would throw
        // std::bad_function_call.
        std::function<std::string()> fallback;
        if (c.fallback) fallback = [&c] { return std::string(c.fallback); };
        std::string where;
        for (auto& [k, v] : c.env) where += k + "=" + v + " ";
        EXPECT_EQ(desktopLanguage(getenv, fallback), c.expected)
            << where << "fallback=" << (c.fallback ? c.fallback : "none");
    }
}

// ID must give in just as id does, so upper case may not hide a code from the mapping. Codes
// already in the legacy form, in and iw, come back unchanged.
TEST(JavaLanguageCode, LowersAndUsesTheLegacyCodes) {
    const std::pair<const char*, const char*> cases[] = {{"id", "in"}, {"ID", "in"}, {"he", "iw"}, {"yi", "ji"},
                                                         {"in", "in"}, {"iw", "iw"}, {"FR", "fr"}, {"en", "en"}};
    for (auto [from, to] : cases) EXPECT_EQ(javaLanguageCode(from), to) << from;
}

}  // namespace
