// What the packaging tests compare against: the installed screens and their language codes, the
// program's own help, and the launcher file, each read from the source tree or the built program.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace packaging_facts {

// Runs a shell command; returns its standard output and sets status to its exit status (-1 for a
// signal). One that hangs fails the test.
std::string run(const std::string& command, int& status);

// The path of a file in the source tree, from the repository's root, and its text.
std::string sourceFile(const std::string& relative);
std::string readSource(const std::string& relative);
// A file the build writes, relative to the build folder: "packaging/sooth.desktop".
std::string builtFile(const std::string& relative);
std::string readBuilt(const std::string& relative);

// The screens installed in the build's data tree ("ball", "story", and any screen added).
std::set<std::string> screens();

// Every language code that a row of the screens' interface and draw tables names.
std::set<std::string> tableLanguages();

// The locale code a desktop uses for one of the app's codes: the Java legacy codes become
// today's ("in" is Indonesian, "id"), and Chinese is written in its simplified script.
std::string localeFor(const std::string& appCode);

// What `sooth ARGS --help` prints.
std::string helpOf(const std::string& args);

// The heading of the help's flags for tests and screenshots, after the user's.
inline constexpr const char* kTestingGroup = "Testing and screenshots";
enum class HelpGroups { All, UsersOnly };
// The long flags ("--scene") that `sooth ARGS --help` lists: all, or those above the testing group.
std::set<std::string> helpFlags(const std::string& args, HelpGroups groups = HelpGroups::All);

// The subcommands the program dispatches on ("today", ...).
std::set<std::string> subcommands();

// The keys ("Escape", "Ctrl+Q", "F11") that `sooth --help` names.
std::set<std::string> helpKeys();

// The key names an input script accepts ("escape", "ctrl+c"), as the program's own error for an
// unknown one lists them.
std::set<std::string> scriptKeys();

// The places under an XDG folder ("$XDG_STATE_HOME/sooth/window") that `sooth ARGS --help` names.
std::set<std::string> helpPlaces(const std::string& args);

// The launcher's action that opens a screen: "Ball" for "ball".
std::string actionOf(const std::string& screen);

// A desktop entry file: group name -> key (with its [locale]) -> value.
using DesktopEntry = std::map<std::string, std::map<std::string, std::string>>;
DesktopEntry readDesktopEntry(const std::string& path);

}  // namespace packaging_facts
