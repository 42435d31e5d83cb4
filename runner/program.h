// The whole program behind main(): options, settings, store, backend, scene, frame loop.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/desktop.h"
#include "platform/prefs.h"

namespace runner {

// What main() wires in: what only the desktop backend provides, and what may stand in front of
// the store; tests may leave parts empty or wrap them.
struct DesktopWiring {
    std::function<std::unique_ptr<platform::Backend>(const platform::DesktopOptions&)> openWindow;
    std::function<std::function<void(const platform::RenderList&, const std::string&)>(int, int)> offscreenCapture;
    std::function<std::string()> preferredLocale;
    // Given the store the program opened, the one it uses; empty: that store itself.
    std::function<std::unique_ptr<platform::Preferences>(std::unique_ptr<platform::Preferences>)> aroundStore;
};

// Returns the exit status: 0 after the last frame or a quit, 2 for bad input (one line on stderr).
int runProgram(int argc, char** argv, const DesktopWiring& desktop);

}  // namespace runner
