// The desktop backend: a window with OpenGL drawing, shaped text and sound; offscreen captures.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "platform/host.h"

namespace platform {

struct RenderList;

struct DesktopOptions {
    // The window's size in the desktop's units; 0: the size and place kept from the last run, or
    // a portrait window of about 85 % of the display's usable height.
    int width = 0, height = 0;
    bool fullscreen = false;
    double displayRate = 0;                        // frames a second; 0: the rate the display reports
    std::string stateFile;                         // where the window's size and place are kept; empty: nowhere
    std::function<void(const std::string&)> warn;  // one line each
    // --verbose's lines about the window (the display server, the size it is drawn at); empty: none.
    std::function<void(const std::string&)> tell;
    // The scene whose pictures start decoding before the window opens (empty: none), with the
    // data folder its names are under.
    std::string sceneFile, dataRoot;
    // Decoded pictures kept under $XDG_CACHE_HOME/sooth between runs, in at most this many MB.
    bool cachePictures = false;
    double pictureCacheMegabytes = 64;
    // The clock frames are paced on, and the sleep until a time on it; empty: the steady clock.
    // Tests pace the window on a simulated one.
    std::function<std::chrono::steady_clock::time_point()> now;
    std::function<void(std::chrono::steady_clock::time_point)> sleepUntil;
    // Called after each frame the window draws and presents (empty: nothing); tests count them.
    std::function<void()> presented;
};

// Opens the window; throws MachineError with one line when no display takes it.
std::unique_ptr<Backend> createDesktopBackend(const DesktopOptions& options);

// Draws a list taken for this size into an offscreen surface of that size, as the window would,
// and writes a PNG.
std::function<void(const RenderList&, const std::string& pngFile)> createOffscreenCapture(int width, int height);

// The first of the desktop's preferred locales ("de_DE"), or empty.
std::string desktopPreferredLocale();

}  // namespace platform
