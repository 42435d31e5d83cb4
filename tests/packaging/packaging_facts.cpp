// Reading the facts the packaging tests check the packaging files against.
#ifdef SOOTH_BIN

#include "packaging_facts.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>

#include "common/language_files.h"
#include "platform/screens.h"
#include "support/process_runner.h"

namespace packaging_facts {

namespace {

// Gathers the expected values for the packaging tests from three sources: files in the source and
// build trees, the installed data, and the built program run through a shell. Text from a file or
// a command is split into lines or scanned with a regular expression, and the matches go into
// sorted sets, which drop repeats and give callers a stable order. A file that cannot be opened, a
// command that times out or a help call that fails throws, so it is not mistaken for an empty set
// of facts. Nothing is cached: each call reads or runs again.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path + ": cannot read");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Blank lines are kept, but a newline at the very end adds no empty line after it.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

}  // namespace

std::string run(const std::string& command, int& status) {
    testing_support::Outcome o = testing_support::shell(command);
    // GoogleTest reports the exception as a failure of the running test, with the command in its
    // message.
    if (o.timedOut) throw std::runtime_error(command + ": " + o.describe());
    status = o.exited ? o.status : -1;
    return o.out;
}

std::string sourceFile(const std::string& relative) { return std::string(SOOTH_TEST_DIR) + "/../" + relative; }

std::string readSource(const std::string& relative) { return readFile(sourceFile(relative)); }

std::string builtFile(const std::string& relative) { return std::string(SOOTH_BUILD_DIR) + "/" + relative; }

std::string readBuilt(const std::string& relative) { return readFile(builtFile(relative)); }

std::set<std::string> screens() { return platform::installedScreens(SOOTH_DATA_DIR); }

std::string actionOf(const std::string& screen) {
    std::string action = screen;
    // toupper is undefined for negative values other than EOF, and a char may be signed, hence the
    // cast to unsigned char first.
    action[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(action[0])));
    return action;
}

std::set<std::string> tableLanguages() {
    std::set<std::string> codes;
    for (const std::string& screen : screens()) {
        const std::string folder = sourceFile("app/" + screen + "/data/languages");
        // A screen need not have a languages folder; without this check the iterator would throw
        // for it.
        if (!std::filesystem::is_directory(folder)) continue;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            app::LanguageFile file = app::LanguageFile::load(entry.path().string());
            codes.insert(file.codes().begin(), file.codes().end());
        }
    }
    return codes;
}

// Codes not listed pass through unchanged, so "de" stays "de" while "zh" becomes "zh_CN". The
// result must match the spelling in the launcher's keys, as in "Name[zh_CN]".
std::string localeFor(const std::string& appCode) {
    static const std::map<std::string, std::string> renamed = {
        {"in", "id"}, {"iw", "he"}, {"ji", "yi"}, {"zh", "zh_CN"}};
    auto it = renamed.find(appCode);
    return it == renamed.end() ? appCode : it->second;
}

std::string helpOf(const std::string& args) {
    int status = 0;
    std::string help = run(std::string(SOOTH_BIN) + " " + args + " --help 2>/dev/null", status);
    if (status != 0) throw std::runtime_error("sooth " + args + " --help: exit status " + std::to_string(status));
    return help;
}

std::set<std::string> helpFlags(const std::string& args, HelpGroups groups) {
    // Option lines of the help: "  -h,--help ..." or "  --scene NAME ..."; a wrapped
    // description's lines are indented further.
    static const std::regex option(R"(^  (?:-[A-Za-z],)?(--[a-z][a-z0-9-]*))");
    std::set<std::string> flags;
    for (const std::string& line : lines(helpOf(args))) {
        // The testing heading must be a whole line with its colon. Reading stops there, so the
        // result depends on the help listing the user's groups first; without that heading
        // UsersOnly gives the same as All.
        if (groups == HelpGroups::UsersOnly && line == std::string(kTestingGroup) + ":") break;
        std::smatch m;
        // Group 1 is the long flag alone: "  -h,--help" yields "--help".
        if (std::regex_search(line, m, option)) flags.insert(m[1]);
    }
    return flags;
}

// Read from the program's source text, not from its help, so the manual test can compare the
// help's usage with what is really dispatched. A subcommand compared in another form than the
// pattern's would not be found.
std::set<std::string> subcommands() {
    // The program picks a subcommand by its first word: std::string(argv[1]) == "today".
    static const std::regex dispatch(R"re(argv\[1\]\) == "([a-z]+)")re");
    std::string program = readSource("runner/program.cpp");
    std::set<std::string> names;
    for (std::sregex_iterator m(program.begin(), program.end(), dispatch), end; m != end; ++m) names.insert((*m)[1]);
    return names;
}

std::set<std::string> helpKeys() {
    // The word boundaries and capitals keep ordinary words out: "Enter" matches, "enter" and
    // "Entering" do not. A modifier and its key count as one name, "Ctrl+Q".
    static const std::regex key(R"(\b(?:(?:Ctrl|Alt|Shift)\+[A-Za-z0-9]+|F[0-9]{1,2}|Escape|Enter|Space|Tab)\b)");
    std::string help = helpOf("");
    std::set<std::string> keys;
    for (std::sregex_iterator k(help.begin(), help.end(), key), end; k != end; ++k) keys.insert(k->str());
    return keys;
}

// Gets the list by provoking an error: "none" is not a key, so the program refuses the script and
// names the accepted ones in parentheses.
std::set<std::string> scriptKeys() {
    // "input script: 'key@0:none': unknown key 'none' (escape, back, space, enter, ctrl+c)"
    int status = 0;
    std::string error =
        run(std::string(SOOTH_BIN) + " --headless --frames 1 --input key@0:none 2>&1 >/dev/null", status);
    std::smatch list;
    // Both the exit status 2 and the message's form are required; otherwise the output is thrown
    // as the error, so a reworded message shows up here.
    if (status != 2 || !std::regex_search(error, list, std::regex(R"(unknown key '[^']*' \(([^)]*)\))")))
        throw std::runtime_error("sooth --input key@0:none: status " + std::to_string(status) + ", " + error);
    // The plus sign belongs to a name, so "ctrl+c" stays whole while the commas and spaces
    // separate.
    static const std::regex name(R"([a-z0-9+]+)");
    // A named copy is needed because the regex iterators keep pointing into the string they scan.
    std::string names = list[1];
    std::set<std::string> keys;
    for (std::sregex_iterator n(names.begin(), names.end(), name), end; n != end; ++n) keys.insert(n->str());
    return keys;
}

std::set<std::string> helpPlaces(const std::string& args) {
    // A dot counts only when a letter or digit follows, so "$XDG_DATA_HOME/sooth/prefs.sqlite3."
    // at the end of a sentence loses its full stop. A closing slash is dropped as well: "sooth/"
    // gives "sooth".
    static const std::regex place(R"(\$XDG_[A-Z]+_HOME/sooth(?:/[A-Za-z0-9_-]+(?:\.[A-Za-z0-9]+)*)*)");
    std::string help = helpOf(args);
    std::set<std::string> places;
    for (std::sregex_iterator p(help.begin(), help.end(), place), end; p != end; ++p) places.insert(p->str());
    return places;
}

DesktopEntry readDesktopEntry(const std::string& path) {
    DesktopEntry entry;
    std::string group;
    for (const std::string& line : lines(readFile(path))) {
        if (line.empty() || line[0] == '#') continue;
        // Only a group heading starts with a bracket; a translated key such as "Name[ru]=..."
        // starts with its name and falls through to the split below.
        if (line.front() == '[' && line.back() == ']') {
            group = line.substr(1, line.size() - 2);
            continue;
        }
        std::size_t eq = line.find('=');
        // Splits at the first equals sign, so later ones stay in the value. Spaces around it are
        // kept, and a key repeated within a group takes its last value.
        if (eq != std::string::npos) entry[group][line.substr(0, eq)] = line.substr(eq + 1);
    }
    return entry;
}

}  // namespace packaging_facts

#endif
