// Running the built sooth program in tests: its own settings kept out, a time limit, and what
// its output files say.
#pragma once

#include <string>
#include <vector>

#include "support/process_runner.h"

namespace testing_support {

// The built program, and the same program with the harness's test switches (support/harness).
const std::string& soothBin();
const std::string& harnessBin();

// The program with args. The settings of the user's own configuration folder stay out of it.
// env: NAME=VALUE sets a variable, a bare NAME removes it.
Command soothCommand(const std::vector<std::string>& args, const std::string& program = soothBin(),
                     int limitSeconds = 60, const std::vector<std::string>& env = {});
// Runs the program with args; kills it after limitSeconds.
Outcome runSooth(const std::vector<std::string>& args, const std::string& program = soothBin(), int limitSeconds = 60,
                 const std::vector<std::string>& env = {});
// Runs the program once for every list of arguments, all let go at the same moment.
std::vector<Outcome> runSoothTogether(const std::vector<std::vector<std::string>>& argLists, int limitSeconds = 60);

// The environment of a run that draws, offscreen. The GL and font libraries keep allocations to
// the end, so leak checks are off there, as for the GL tests.
std::vector<std::string> drawingEnvironment();
// The same for a windowed run of harnessBin() whose window closes after its first frame.
std::vector<std::string> windowEnvironment();

std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& bytes);

// The text an object shows in a --dump file, or "" when there is none.
std::string dumpedText(const std::string& dumpFile, const std::string& object);

}  // namespace testing_support
