// The desktop backend: a window with OpenGL drawing, shaped text and sound; offscreen captures.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/backend.h"

namespace platform {

class Engine;

struct DesktopOptions {
    int width = 540, height = 960;
    bool fullscreen = false;
};

// Opens the window; throws std::runtime_error with one line when it cannot.
std::unique_ptr<Backend> createDesktopBackend(const DesktopOptions& options);

// Draws what the window would show into an offscreen surface of this size and writes a PNG.
std::function<void(Engine&, const std::string& pngFile)> createOffscreenCapture(int width, int height);

// The first of the desktop's preferred locales ("de_DE"), or empty.
std::string desktopPreferredLocale();

}  // namespace platform
