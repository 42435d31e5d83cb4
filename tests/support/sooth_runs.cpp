// Commands that run the built program, and readers of what it wrote.
#include "support/sooth_runs.h"

#include <cstdlib>
#include <fstream>

#include <nlohmann/json.hpp>

#include "support/harness/switches.h"

namespace testing_support {

// Builds commands for the program under test and reads back the files it leaves. The two paths are
// fixed when the tests are compiled, and both runners go through soothCommand, so they share its
// configuration setting and limit. The environment helpers return changes to pass as its env
// argument.
const std::string& soothBin() {
    static const std::string path = SOOTH_BIN;
    return path;
}

const std::string& harnessBin() {
    static const std::string path = SOOTH_HARNESS_BIN;
    return path;
}

Command soothCommand(const std::vector<std::string>& args, const std::string& program, int limitSeconds,
                     const std::vector<std::string>& env) {
    Command c;
    c.program = program;
    c.args = args;
    c.limitSeconds = limitSeconds;
    c.env = {"XDG_CONFIG_HOME=/nonexistent/sooth-test-config"};
    // Later changes win: a test may give the configuration folder itself.
    c.env.insert(c.env.end(), env.begin(), env.end());
    return c;
}

Outcome runSooth(const std::vector<std::string>& args, const std::string& program, int limitSeconds,
                 const std::vector<std::string>& env) {
    return run(soothCommand(args, program, limitSeconds, env));
}

std::vector<Outcome> runSoothTogether(const std::vector<std::vector<std::string>>& argLists, int limitSeconds) {
    std::vector<Command> commands;
    commands.reserve(argLists.size());
    for (const auto& args : argLists) commands.push_back(soothCommand(args, soothBin(), limitSeconds));
    return runTogether(commands);
}

std::vector<std::string> drawingEnvironment() {
    const char* asan = std::getenv("ASAN_OPTIONS");
    // Options already set are kept in front: "verbosity=1" becomes "verbosity=1:detect_leaks=0",
    // and an unset or empty value gives "detect_leaks=0" with no leading colon.
    return {"SDL_VIDEODRIVER=offscreen",
            "ASAN_OPTIONS=" + std::string(asan && *asan ? std::string(asan) + ":" : "") + "detect_leaks=0"};
}

std::vector<std::string> windowEnvironment() {
    std::vector<std::string> env = drawingEnvironment();
    env.push_back(std::string(harness::kFirstFrameOnly) + "=1");
    return env;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives an empty string, just as an empty file does.
    return {std::istreambuf_iterator<char>(in), {}};
}

void writeFile(const std::string& path, const std::string& bytes) {
    // The temporary stream is closed at the end of the statement, so the bytes are handed over
    // before the function returns.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string dumpedText(const std::string& dumpFile, const std::string& object) {
    // With exceptions off, bad JSON or a missing file gives a discarded value, which ends as an
    // empty string like an absent object.
    auto world = nlohmann::json::parse(readFile(dumpFile), nullptr, false);
    if (world.is_discarded() || !world.contains("objects") || !world["objects"].contains(object)) return {};
    const auto& o = world["objects"][object];
    return o.contains("text") && o["text"].is_string() ? o["text"].get<std::string>() : std::string();
}

}  // namespace testing_support
