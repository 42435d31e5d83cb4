// Reading the TOML settings file into the per-screen ad identifiers and the other settings.
#include "platform/settings.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <toml++/toml.h>

#include "platform/errors.h"
#include "platform/input_file.h"

namespace platform {

namespace {
// "FILE:LINE" of a node, or the file alone.
std::string where(const std::string& source, const toml::node* node) {
    std::string at = source;
    // A node without a known position has a begin that tests false, and then no line is added.
    if (node && node->source().begin) at += ":" + std::to_string(node->source().begin.line);
    return at;
}

[[noreturn]] void fail(const std::string& source, const toml::node* node, const std::string& what) {
    throw LoadError(where(source, node) + ": " + what);
}

// Returns a required text or throws. A missing key is reported at the table's line, as there is no
// node to point to; a wrong value is reported at its own line.
std::string requireText(const std::string& source, const toml::table& t, const std::string& table,
                        const std::string& key) {
    const toml::node* n = t.get(key);
    if (!n) fail(source, &t, "[" + table + "] lacks " + key);
    auto v = n->value<std::string>();
    if (!n->is_string() || !v) fail(source, n, table + "." + key + " must be a text");
    // A text of only spaces and tabs counts as empty. Any other text is returned as written, with
    // its outer spaces.
    if (v->find_first_not_of(" \t") == std::string::npos) fail(source, n, table + "." + key + " must not be empty");
    return *v;
}

bool isClockTime(const std::string& t) {
    auto digit = [&](std::size_t i) { return t[i] >= '0' && t[i] <= '9'; };
    // The length is tested first, since the later tests index up to position 4. Thus "7:30" is
    // refused for having four characters. The digit tests also ensure that stoi below cannot
    // throw.
    if (t.size() != 5 || t[2] != ':' || !digit(0) || !digit(1) || !digit(3) || !digit(4)) return false;
    // The shape alone would admit "24:00" or "12:60"; the ranges refuse both, while "23:59"
    // passes.
    return std::stoi(t.substr(0, 2)) < 24 && std::stoi(t.substr(3, 2)) < 60;
}

// "a", "b" or "c"
std::string quotedChoice(const std::set<std::string>& names) {
    std::string out;
    std::size_t left = names.size();
    for (const std::string& name : names) {
        out += "\"" + name + "\"";
        // With three names, left falls to 2 after the first, which adds a comma, to 1 after the
        // second, which adds "or", and to 0 after the last, which adds nothing.
        if (--left > 1)
            out += ", ";
        else if (left == 1)
            out += " or ";
    }
    return out;
}

// One screen's table, named `table` in messages as the file spells it.
void readScreen(Settings& s, const std::string& source, const toml::node& node, const std::string& screen,
                const std::string& table) {
    const toml::table* t = node.as_table();
    if (!t) fail(source, &node, table + " must be a table");
    // A screen may be given at the top level or under [screens], and TOML sees these as different
    // tables, so a screen given both ways has to be caught here.
    if (s.screens.count(screen))
        fail(source, &node, "screen " + screen + " has two tables, [" + screen + "] and [screens." + screen + "]");
    // Unknown names are looked for before the required ones, so a misspelt key is reported itself
    // rather than as a missing one.
    for (auto&& [sk, sn] : *t) {
        std::string name(sk.str());
        if (name != "ad_application_id" && name != "interstitial_id")
            fail(source, &sn, "unknown setting " + table + "." + name);
    }
    s.screens[screen] = {requireText(source, *t, table, "ad_application_id"),
                         requireText(source, *t, table, "interstitial_id")};
}
}  // namespace

// For the data folder "data" and the screen "moon" this gives
// "data/catalogues/moon/settings.toml".
std::string Settings::screenDefaults(const std::string& dataRoot, const std::string& screen) {
    return dataRoot + "/catalogues/" + screen + "/settings.toml";
}

namespace {
// A screen the file has no table for: its own defaults, read as its table would be.
void readDefaults(Settings& s, const std::string& source, const std::string& dataRoot, const std::string& screen) {
    std::string file = Settings::screenDefaults(dataRoot, screen);
    // An empty data root means there are no defaults to look for; without this test the path would
    // start at the root of the file system. The error names the settings file, as that is where a
    // table can be added.
    if (dataRoot.empty() || !std::filesystem::is_regular_file(file))
        throw LoadError(source + ": missing table [screens." + screen + "], and the screen has no defaults");
    toml::table defaults;
    try {
        defaults = toml::parse(readInputFile(file, kSettingsFileLimit, "settings file"), file);
    } catch (const toml::parse_error& e) {
        throw LoadError(file + ":" + std::to_string(e.source().begin.line) + ": " + std::string(e.description()));
    }
    // The whole defaults file acts as the screen's table, with its keys at the top level. Passing
    // file as the source makes errors point into the defaults and not into the user's settings.
    readScreen(s, file, defaults, screen, screen);
}

// The [ads] table.
void readAds(Settings& s, const std::string& source, const toml::node& node) {
    const toml::table* ads = node.as_table();
    if (!ads) fail(source, &node, "ads must be a table");
    for (auto&& [ak, an] : *ads) {
        std::string a(ak.str());
        if (a == "provider") {
            auto v = an.value<std::string>();
            // The house ads are the only provider there is; the key stays for the files that name it.
            if (!an.is_string() || !v || *v != "house") fail(source, &an, "ads.provider must be \"house\"");
        } else if (a == "load_delay") {
            auto v = an.value<double>();
            // Whole numbers and fractions are both accepted. Written as !(v >= 0) rather than v <
            // 0, the test also refuses NaN, which compares false with everything.
            if (!(an.is_number()) || !v || !(*v >= 0))
                fail(source, &an, "ads.load_delay must be a number of seconds, 0 or more");
            s.adLoadDelay = *v;
        } else if (a == "house_url") {
            auto v = an.value<std::string>();
            // The address must begin with one of the two schemes and hold no space, tab or line
            // break; nothing more of its form is checked here.
            if (!an.is_string() || !v || !(v->starts_with("https://") || v->starts_with("http://")) ||
                v->find_first_of(" \t\r\n") != std::string::npos)
                fail(source, &an, "ads.house_url must be an http:// or https:// address");
            s.houseAdUrl = *v;
        } else {
            fail(source, &an, "unknown setting ads." + a);
        }
    }
}

// The [notify] table.
void readNotify(Settings& s, const std::string& source, const toml::node& node) {
    const toml::table* t = node.as_table();
    if (!t) fail(source, &node, "notify must be a table");
    // Goes through all keys so that unknown ones are refused; an empty table is accepted and
    // leaves the time as it was.
    for (auto&& [nk, nn] : *t) {
        std::string n(nk.str());
        if (n != "time") fail(source, &nn, "unknown setting notify." + n);
        auto v = nn.value<std::string>();
        if (!nn.is_string() || !v || !isClockTime(*v))
            fail(source, &nn, "notify.time must be a time of day as \"HH:MM\", 00:00 to 23:59");
        s.notifyTime = *v;
    }
}

// The [screens] table: one table for each installed screen; one of a screen not installed is
// left with a warning.
void readScreens(Settings& s, const std::string& source, const toml::node& node,
                 const std::set<std::string>& installed) {
    const toml::table* t = node.as_table();
    if (!t) fail(source, &node, "screens must be a table");
    for (auto&& [sk, sn] : *t) {
        std::string screen(sk.str());
        if (!installed.count(screen)) {
            // A file kept from an install with more screens, or one made for a later release.
            s.warnings.push_back(where(source, &sn) + ": [screens." + screen +
                                 "] is left unused: no such screen is installed");
            // The table's contents are not checked at all, so keys unknown to this program do no
            // harm there.
            continue;
        }
        readScreen(s, source, sn, screen, "screens." + screen);
    }
}
}  // namespace

// Turns the text into complete settings or throws at the first error. Keys left out keep the
// defaults of Settings, while each installed screen must end up with a table, from this text or
// from its own defaults. The source is used only in messages.
Settings Settings::parse(const std::string& text, const std::string& source, const std::set<std::string>& installed,
                         const std::string& dataRoot) {
    toml::table root;
    try {
        root = toml::parse(text, source);
    } catch (const toml::parse_error& e) {
        throw LoadError(source + ":" + std::to_string(e.source().begin.line) + ": " + std::string(e.description()));
    }
    Settings s;
    for (auto&& [key, node] : root) {
        std::string k(key.str());
        if (k == "default_scene") {
            auto v = node.value<std::string>();
            // Tested on its own, because with nothing installed the message below would have no
            // choices to list.
            if (installed.empty()) fail(source, &node, "default_scene: no screen is installed");
            if (!node.is_string() || !v || !installed.count(*v))
                fail(source, &node, "default_scene must be " + quotedChoice(installed));
            s.defaultScene = *v;
        } else if (k == "ads") {
            readAds(s, source, node);
        } else if (k == "reduce_motion") {
            auto v = node.value<bool>();
            if (!node.is_boolean() || !v) fail(source, &node, "reduce_motion must be true or false");
            s.reduceMotion = *v;
        } else if (k == "picture_cache_mb") {
            auto v = node.value<double>();
            // The first comparison also refuses NaN, as for load_delay; both ends of the range, 0
            // and 1000000, are allowed.
            if (!node.is_number() || !v || !(*v >= 0) || *v > 1e6)
                fail(source, &node, "picture_cache_mb must be a number of megabytes, 0 to 1000000");
            s.pictureCacheMegabytes = *v;
        } else if (k == "notify") {
            readNotify(s, source, node);
        } else if (k == "screens") {
            readScreens(s, source, node, installed);
        } else if (installed.count(k)) {
            // Settings copied from the 1.0.0 file keep each screen's table at the top level, as
            // [NAME]: a top-level table named after an installed screen is read as [screens.NAME].
            readScreen(s, source, node, k, k);
        } else {
            fail(source, &node, "unknown setting " + k);
        }
    }
    // Runs after the whole text has been read, since a screen's table may stand anywhere in it.
    // Defaults are read only for screens without a table, so a broken defaults file goes unnoticed
    // while the settings cover that screen.
    for (const std::string& screen : installed)
        if (!s.screens.count(screen)) readDefaults(s, source, dataRoot, screen);
    // The set is sorted, so the fallback is the first name in byte order, not the first in the
    // file. With nothing installed the name stays empty.
    if (s.defaultScene.empty() && !installed.empty()) s.defaultScene = *installed.begin();
    return s;
}

Settings Settings::load(const std::string& path, const std::set<std::string>& installed, const std::string& dataRoot) {
    return parse(readInputFile(path, kSettingsFileLimit, "settings file"), path, installed, dataRoot);
}

}  // namespace platform
