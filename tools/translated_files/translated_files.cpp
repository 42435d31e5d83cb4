// Writes the launcher, the metainfo, the autostart entry, the shell completions and the manual
// page from their templates, the language files and the screens, so that a language or a screen
// added as data needs no edit of them:
//   translated_files LANGUAGES_FOLDER APP_FOLDER TEMPLATE OUTPUT
// LANGUAGES_FOLDER holds LOCALE.txt files of "field<TAB>text" lines (en.txt the untranslated
// texts); APP_FOLDER holds the screens, the folders with a scene.json, whose data/languages/*.toml
// name their codes and whose launcher.txt names the screen in every locale ("locale<TAB>name").
// In the template, a line "#TRANSLATED KEY field" becomes KEY=text and KEY[locale]=text lines, a
// line "<!--TRANSLATED tag field-->" becomes <tag>text</tag> and <tag xml:lang="locale"> lines, a
// line "#SCREEN_ACTIONS" becomes the launcher's Actions= line and one action per screen,
// @SOOTH_LANGUAGES@ becomes the screens' codes, @SOOTH_SCREENS@ the screens' names joined by
// "|", and lines starting with "##" are left out. A fault is one line naming the file, and
// status 1.
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>

namespace fs = std::filesystem;

namespace {

using Texts = std::map<std::string, std::string>;  // by field

std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error(file.string() + ": cannot read");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The "key<TAB>text" lines of a file; "#" lines and empty lines are comments.
Texts readTable(const fs::path& file, const std::string& key) {
    Texts texts;
    std::istringstream lines(readAll(file));
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        if (line.empty() || line[0] == '#') continue;
        const std::size_t tab = line.find('\t');
        if (tab == std::string::npos || tab == 0 || tab + 1 == line.size())
            throw std::runtime_error(file.string() + ":" + std::to_string(number) + ": expected " + key +
                                     ", a tab and the text");
        texts[line.substr(0, tab)] = line.substr(tab + 1);
    }
    return texts;
}

// Every language file, by locale ("en", "zh_CN").
std::map<std::string, Texts> readLanguages(const fs::path& folder) {
    std::map<std::string, Texts> languages;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".txt")
            languages[entry.path().stem().string()] = readTable(entry.path(), "a field");
    if (!languages.contains("en")) throw std::runtime_error(folder.string() + ": no en.txt");
    return languages;
}

// The screens, by name: the folders of the app with a scene, each with its launcher.txt names
// by locale, one for every language file.
std::map<std::string, Texts> readScreens(const fs::path& app, const std::map<std::string, Texts>& languages) {
    std::map<std::string, Texts> screens;
    for (const auto& folder : fs::directory_iterator(app)) {
        if (!fs::is_regular_file(folder.path() / "scene.json")) continue;
        const fs::path file = folder.path() / "launcher.txt";
        Texts names = readTable(file, "a locale");
        for (const auto& [locale, texts] : languages)
            if (!names.contains(locale)) throw std::runtime_error(file.string() + ": no name for " + locale);
        screens[folder.path().filename().string()] = names;
    }
    return screens;
}

// The language codes the screens' language files name, in order.
std::string screenCodes(const fs::path& app) {
    static const std::regex codesLine(R"re(^codes\s*=\s*\[([^\]]*)\])re", std::regex::multiline);
    static const std::regex code(R"re("([^"]+)")re");
    static const std::regex defaultLine(R"(^default\s*=\s*true\b)", std::regex::multiline);
    std::set<std::string> codes;
    for (const auto& screen : fs::directory_iterator(app)) {
        const fs::path folder = screen.path() / "data" / "languages";
        if (!fs::is_directory(folder)) continue;
        for (const auto& file : fs::directory_iterator(folder)) {
            if (file.path().extension() != ".toml") continue;
            const std::string text = readAll(file.path());
            std::smatch line;
            // The default row, English, names no codes: it answers for "en" and every other one.
            if (std::regex_search(text, line, defaultLine)) codes.insert("en");
            if (!std::regex_search(text, line, codesLine)) {
                if (codes.contains("en")) continue;
                throw std::runtime_error(file.path().string() + ": no codes = [...] line");
            }
            const std::string list = line[1];
            for (std::sregex_iterator c(list.begin(), list.end(), code), end; c != end; ++c) codes.insert((*c)[1]);
        }
    }
    std::string joined;
    for (const std::string& c : codes) joined += (joined.empty() ? "" : " ") + c;
    return joined;
}

std::string xmlEscaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else
            out += c;
    }
    return out;
}

// What the templates are filled from.
struct Sources {
    fs::path languagesFolder;
    std::map<std::string, Texts> languages;  // by locale
    std::map<std::string, Texts> screens;    // by name: its launcher names by locale
    std::string codes;                       // the screens' language codes, space-separated
};

// KEY=text, then KEY[locale]=text for every other language.
void writeDesktopKey(std::ostream& out, const std::string& key, const Texts& byLocale) {
    out << key << "=" << byLocale.at("en") << "\n";
    for (const auto& [locale, text] : byLocale)
        if (locale != "en") out << key << "[" << locale << "]=" << text << "\n";
}

// A field of every language file, by locale.
Texts fieldOf(const Sources& sources, const std::string& field) {
    Texts byLocale;
    for (const auto& [locale, texts] : sources.languages) {
        auto it = texts.find(field);
        if (it == texts.end())
            throw std::runtime_error((sources.languagesFolder / (locale + ".txt")).string() + ": no " + field);
        byLocale[locale] = it->second;
    }
    return byLocale;
}

// The launcher's actions: "Actions=Ball;Story;" and a group per screen that opens it.
void writeScreenActions(std::ostream& out, const Sources& sources) {
    auto action = [](std::string name) {
        name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
        return name;
    };
    out << "Actions=";
    for (const auto& [name, names] : sources.screens) out << action(name) << ";";
    out << "\n";
    for (const auto& [name, names] : sources.screens) {
        Texts byLocale;
        for (const auto& [locale, texts] : sources.languages) byLocale[locale] = names.at(locale);
        out << "\n[Desktop Action " << action(name) << "]\n";
        writeDesktopKey(out, "Name", byLocale);
        out << "Exec=sooth --scene " << name << "\n";
    }
}

void replaceAll(std::string& line, const std::string& from, const std::string& to) {
    for (std::size_t at = 0; (at = line.find(from, at)) != std::string::npos; at += to.size())
        line.replace(at, from.size(), to);
}

std::string translated(const std::string& templateText, const Sources& sources) {
    static const std::regex desktopLine(R"(^#TRANSLATED (\S+) (\S+)$)");
    static const std::regex xmlLine(R"(^(\s*)<!--TRANSLATED (\S+) (\S+)-->$)");
    std::string screenNames;
    for (const auto& [name, names] : sources.screens) screenNames += (screenNames.empty() ? "" : "|") + name;
    std::ostringstream out;
    std::istringstream lines(templateText);
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (line.starts_with("##")) continue;
        if (line == "#SCREEN_ACTIONS") {
            writeScreenActions(out, sources);
        } else if (std::regex_match(line, m, desktopLine)) {
            writeDesktopKey(out, m[1], fieldOf(sources, m[2]));
        } else if (std::regex_match(line, m, xmlLine)) {
            const std::string indent = m[1], tag = m[2];
            const Texts byLocale = fieldOf(sources, m[3]);
            out << indent << "<" << tag << ">" << xmlEscaped(byLocale.at("en")) << "</" << tag << ">\n";
            for (const auto& [locale, text] : byLocale)
                if (locale != "en")
                    out << indent << "<" << tag << " xml:lang=\"" << locale << "\">" << xmlEscaped(text) << "</" << tag
                        << ">\n";
        } else {
            replaceAll(line, "@SOOTH_LANGUAGES@", sources.codes);
            replaceAll(line, "@SOOTH_SCREENS@", screenNames);
            out << line << "\n";
        }
    }
    return out.str();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::cerr << "usage: translated_files LANGUAGES_FOLDER APP_FOLDER TEMPLATE OUTPUT\n";
        return 2;
    }
    try {
        Sources sources{argv[1], readLanguages(argv[1]), {}, screenCodes(argv[2])};
        sources.screens = readScreens(argv[2], sources.languages);
        const std::string text = translated(readAll(argv[3]), sources);
        const fs::path output = argv[4], temp = output.string() + ".part";
        fs::create_directories(output.parent_path());
        {
            std::ofstream out(temp, std::ios::binary | std::ios::trunc);
            out << text;
            if (!out.flush()) throw std::runtime_error(temp.string() + ": cannot write");
        }
        fs::rename(temp, output);
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "translated_files: " << e.what() << "\n";
        return 1;
    }
}
