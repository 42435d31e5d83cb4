// The whole program behind main(): options, settings, store, backend, scene, frame loop.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/backend.h"
#include "platform/desktop.h"

// What only the desktop backend provides; tests may leave parts empty.
struct DesktopWiring {
    std::function<std::unique_ptr<platform::Backend>(const platform::DesktopOptions&)> openWindow;
    std::function<std::function<void(platform::Engine&, const std::string&)>(int, int)> offscreenCapture;
    std::function<std::string()> preferredLocale;
};

// Returns the exit status: 0 after the last frame or a quit, 2 for bad input (one line on stderr).
int runProgram(int argc, char** argv, const DesktopWiring& desktop);
