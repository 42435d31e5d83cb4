// Shell completions: what bash offers, checked against the program's own help; zsh and fish parse.
#ifdef SOOTH_BIN

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>

#include "packaging/packaging_facts.h"

namespace {

using namespace packaging_facts;

// Compares what the shell completions offer with what the program's own help and tables report.
// For bash, the real completion function runs in a child shell and its candidates come back as a
// set, so their order and repeats do not matter. The zsh and fish scripts are searched as text,
// then parsed by their shell where it is installed.
const char* kBashCompletion = "/usr/share/bash-completion/bash_completion";

// What bash-completion offers for a command line whose last word is being completed, with the
// build's sooth first on the PATH.
std::set<std::string> bashOffers(const std::string& line) {
    std::string bin = std::filesystem::path(SOOTH_BIN).parent_path().string();
    std::string script = "PATH=" + bin + ":$PATH; source " + std::string(kBashCompletion) + "; source " +
                         builtFile("packaging/completions/sooth.bash") + "; COMP_LINE='" + line +
                         "'; COMP_POINT=${#COMP_LINE}; read -ra COMP_WORDS <<<\"$COMP_LINE\";"
                         " [[ $COMP_LINE == *' ' ]] && COMP_WORDS+=('');"
                         " COMP_CWORD=$((${#COMP_WORDS[@]} - 1));"
                         " _sooth sooth \"${COMP_WORDS[COMP_CWORD]}\" \"${COMP_WORDS[COMP_CWORD-1]}\";"
                         " printf '%s\\n' \"${COMPREPLY[@]}\"";
    int status = 0;
    std::string out = run("bash -c '" + std::regex_replace(script, std::regex("'"), "'\\''") + "'", status);
    EXPECT_EQ(status, 0) << line;
    std::set<std::string> words;
    std::istringstream in(out);
    for (std::string w; std::getline(in, w);)
        if (!w.empty()) words.insert(w);
    return words;
}

class BashCompletion : public ::testing::Test {
protected:
    // Skipping in SetUp keeps the test body from running.
    void SetUp() override {
        if (!std::filesystem::exists(kBashCompletion))
            GTEST_SKIP() << kBashCompletion << " is missing (apt-get install bash-completion)";
    }
};

// The screens are those installed beside the program found on the PATH, ball and story among them.
TEST_F(BashCompletion, SceneCompletesTheInstalledScreensAndLangTheTablesCodes) {
    std::set<std::string> installed = screens();
    ASSERT_TRUE(installed.contains("ball") && installed.contains("story"));
    EXPECT_EQ(bashOffers("sooth --scene "), installed);
    for (const char* prefix : {"b", "s"}) {
        std::set<std::string> starting;
        for (const std::string& s : installed)
            if (s.starts_with(prefix)) starting.insert(s);
        EXPECT_EQ(bashOffers("sooth --scene " + std::string(prefix)), starting) << prefix;
        EXPECT_EQ(bashOffers("sooth --scene=" + std::string(prefix)), starting) << prefix;
    }
    std::set<std::string> languages = tableLanguages();
    languages.insert("en");
    EXPECT_EQ(bashOffers("sooth --lang "), languages);
    EXPECT_EQ(bashOffers("sooth today --lang "), languages);
}

TEST_F(BashCompletion, OffersEverySubcommandFirstAndEveryFlagTheHelpLists) {
    std::set<std::string> subs = subcommands();
    ASSERT_TRUE(subs.contains("today"));
    EXPECT_EQ(bashOffers("sooth "), subs);
    // The user's flags first; the testing ones once --headless is on the line.
    std::set<std::string> users = helpFlags("", HelpGroups::UsersOnly), all = helpFlags("");
    ASSERT_TRUE(users.contains("--scene") && !users.contains("--headless") && !users.contains("--screenshot"));
    // --headless itself is the way in.
    users.insert("--headless");
    EXPECT_EQ(bashOffers("sooth --"), users);
    EXPECT_EQ(bashOffers("sooth --lang fr --"), users);
    // After it, every flag but the window's own and --headless again.
    for (const char* windowOnly : {"--headless", "--fullscreen", "--display-rate", "--verbose"}) all.erase(windowOnly);
    EXPECT_EQ(bashOffers("sooth --headless --"), all);
    EXPECT_EQ(bashOffers("sooth --headless --frames 9 --scr"), (std::set<std::string>{"--screenshot"}));
    for (const std::string& sub : subs) EXPECT_EQ(bashOffers("sooth " + sub + " --"), helpFlags(sub)) << sub;
}

// zsh and fish are checked for the same flags by name, and for their syntax by the shell itself.
TEST(ZshAndFishCompletions, ParseAndNameEveryFlagTheHelpLists) {
    std::string zsh = readBuilt("packaging/completions/_sooth"), fish = readBuilt("packaging/completions/sooth.fish");
    std::set<std::string> flags = helpFlags("");
    for (const std::string& sub : subcommands()) {
        EXPECT_NE(zsh.find(sub + ":"), std::string::npos) << "zsh: " << sub;
        EXPECT_NE(fish.find("-a " + sub), std::string::npos) << "fish: " << sub;
        flags.merge(helpFlags(sub));
    }
    for (const std::string& flag : flags) {
        // '--json[...]', '--scene=[...]', '*--dump=[...]' (repeatable), '(- *)--help[...]' (exclusive).
        static const std::regex zshOption("['*)]--[a-z0-9-]+=?\\[");
        bool named = false;
        for (std::sregex_iterator m(zsh.begin(), zsh.end(), zshOption), end; m != end && !named; ++m) {
            std::string found = m->str().substr(1);
            named = found.substr(0, found.find_first_of("=[")) == flag;
        }
        EXPECT_TRUE(named) << "zsh: " << flag;
        EXPECT_NE(fish.find("-l " + flag.substr(2) + " "), std::string::npos) << "fish: " << flag;
    }
    int status = 0;
    if (run("command -v zsh", status), status == 0) {
        run("zsh -n " + builtFile("packaging/completions/_sooth") + " 2>&1", status);
        EXPECT_EQ(status, 0) << "zsh -n";
    }
    if (run("command -v fish", status), status == 0) {
        run("fish --no-execute " + builtFile("packaging/completions/sooth.fish") + " 2>&1", status);
        EXPECT_EQ(status, 0) << "fish --no-execute";
        // fish offers the user's flags and --headless first, the testing ones after it, as bash does.
        auto fishOffers = [&](const std::string& line) {
            std::string out =
                run("fish --no-config -c 'set fish_complete_path; source " +
                        builtFile("packaging/completions/sooth.fish") + "; complete -C \"" + line + "\"' | cut -f1",
                    status);
            std::set<std::string> words;
            std::istringstream in(out);
            for (std::string w; std::getline(in, w);)
                if (!w.empty()) words.insert(w);
            return words;
        };
        std::set<std::string> users = helpFlags("", HelpGroups::UsersOnly);
        users.insert("--headless");
        EXPECT_EQ(fishOffers("sooth --"), users);
        std::set<std::string> testing = fishOffers("sooth --headless --");
        EXPECT_TRUE(testing.contains("--screenshot") && !testing.contains("--fullscreen")) << "fish after --headless";
    }
}

}  // namespace

#endif
