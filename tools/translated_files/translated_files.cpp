// Writes the launcher, the metainfo, the autostart entry and the shell completions from their
// templates and the language files, so that a language added as data needs no edit of them:
//   translated_files LANGUAGES_FOLDER APP_FOLDER TEMPLATE OUTPUT
// LANGUAGES_FOLDER holds LOCALE.txt files of "field<TAB>text" lines (en.txt the untranslated
// texts); APP_FOLDER holds the screens, whose data/languages/*.toml name their codes. In the
// template, a line "#TRANSLATED KEY field" becomes KEY=text and KEY[locale]=text lines, a line
// "<!--TRANSLATED tag field-->" becomes <tag>text</tag> and <tag xml:lang="locale"> lines,
// @SOOTH_LANGUAGES@ becomes the screens' codes, and lines starting with "##" are left out.
// A fault is one line naming the file, and status 1.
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

// Every language file, by locale ("en", "zh_CN").
std::map<std::string, Texts> readLanguages(const fs::path& folder) {
    std::map<std::string, Texts> languages;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() != ".txt") continue;
        Texts& texts = languages[entry.path().stem().string()];
        std::istringstream lines(readAll(entry.path()));
        int number = 0;
        for (std::string line; std::getline(lines, line);) {
            ++number;
            if (line.empty() || line[0] == '#') continue;
            const std::size_t tab = line.find('\t');
            if (tab == std::string::npos || tab == 0 || tab + 1 == line.size())
                throw std::runtime_error(entry.path().string() + ":" + std::to_string(number) +
                                         ": expected a field, a tab and the text");
            texts[line.substr(0, tab)] = line.substr(tab + 1);
        }
    }
    if (!languages.contains("en")) throw std::runtime_error(folder.string() + ": no en.txt");
    return languages;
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

const std::string& textOf(const std::map<std::string, Texts>& languages, const std::string& locale,
                          const std::string& field, const fs::path& folder) {
    const Texts& texts = languages.at(locale);
    auto it = texts.find(field);
    if (it == texts.end()) throw std::runtime_error((folder / (locale + ".txt")).string() + ": no " + field);
    return it->second;
}

std::string translated(const std::string& templateText, const std::map<std::string, Texts>& languages,
                       const std::string& codes, const fs::path& folder) {
    static const std::regex desktopLine(R"(^#TRANSLATED (\S+) (\S+)$)");
    static const std::regex xmlLine(R"(^(\s*)<!--TRANSLATED (\S+) (\S+)-->$)");
    std::ostringstream out;
    std::istringstream lines(templateText);
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (line.starts_with("##")) continue;
        if (std::regex_match(line, m, desktopLine)) {
            const std::string key = m[1], field = m[2];
            out << key << "=" << textOf(languages, "en", field, folder) << "\n";
            for (const auto& [locale, texts] : languages)
                if (locale != "en")
                    out << key << "[" << locale << "]=" << textOf(languages, locale, field, folder) << "\n";
        } else if (std::regex_match(line, m, xmlLine)) {
            const std::string indent = m[1], tag = m[2], field = m[3];
            out << indent << "<" << tag << ">" << xmlEscaped(textOf(languages, "en", field, folder)) << "</" << tag
                << ">\n";
            for (const auto& [locale, texts] : languages)
                if (locale != "en")
                    out << indent << "<" << tag << " xml:lang=\"" << locale << "\">"
                        << xmlEscaped(textOf(languages, locale, field, folder)) << "</" << tag << ">\n";
        } else {
            for (std::size_t at; (at = line.find("@SOOTH_LANGUAGES@")) != std::string::npos;)
                line.replace(at, std::string("@SOOTH_LANGUAGES@").size(), codes);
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
        const fs::path folder = argv[1];
        const std::string text = translated(readAll(argv[3]), readLanguages(folder), screenCodes(argv[2]), folder);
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
