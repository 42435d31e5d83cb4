// The headless backend: fixed screen size, scripted input, no window; frames may be captured.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/input_script.h"

namespace platform {

class Scene;

class HeadlessBackend : public Backend {
public:
    HeadlessBackend(int width, int height, std::vector<ScriptEvent> script = {});

    int windowWidth() const override { return width_; }
    int windowHeight() const override { return height_; }
    void resize(int width, int height) { width_ = width, height_ = height; }
    void pollInput(Engine& engine, InputFrame& frame) override;
    void present(Engine& engine) override;
    void openURL(const std::string&) override {}
    void playSound(const AudioClip&, float) override {}

    // Throws LoadError for a script event that names an object the scene lacks.
    void checkTargets(const Scene& scene) const;
    // Called in present() for frames that have a capture request.
    void setCapture(std::function<void(Engine&, const std::string& file)> capture) { capture_ = std::move(capture); }
    void requestCapture(int frame, std::string file) { captures_.emplace(frame, std::move(file)); }

private:
    Vector2 pointOf(Engine& engine, const ScriptEvent& e) const;
    int width_, height_;
    std::vector<ScriptEvent> script_;
    std::vector<std::pair<int, Vector2>> held_;     // finger id, position
    std::vector<std::pair<int, Vector2>> tapEnds_;  // fingers to lift next frame
    int nextFinger_ = 0;
    std::multimap<int, std::string> captures_;
    std::function<void(Engine&, const std::string&)> capture_;
};

}  // namespace platform
