// The headless backend: fixed screen size, scripted input, no window; frames may be captured.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/input_script.h"

namespace platform {

struct RenderList;
class Scene;

class HeadlessBackend : public Backend {
public:
    HeadlessBackend(int width, int height, std::vector<ScriptEvent> script = {});

    int windowWidth() const override { return width_; }
    int windowHeight() const override { return height_; }
    void resize(int width, int height) { width_ = width, height_ = height; }
    void pollInput(const InputMoment& moment, InputFrame& frame) override;
    // Captures the frames that have a capture request; shows nothing else.
    void present(FrameContent& content) override;
    void openURL(const std::string&) override {}
    void playSound(const AudioClip&, float) override {}
    void setClipboard(const std::string&) override {}

    // Throws LoadError for a script event that names an object the scene lacks.
    void checkTargets(const Scene& scene) const;
    // Called in present() with the list of each frame that has a capture request.
    void setCapture(std::function<void(const RenderList&, const std::string& file)> capture) {
        capture_ = std::move(capture);
    }
    void requestCapture(int frame, std::string file) { captures_.emplace(frame, std::move(file)); }

private:
    Vector2 pointOf(const InputMoment& moment, const ScriptEvent& e) const;
    int width_, height_;
    std::vector<ScriptEvent> script_;
    std::vector<std::pair<int, Vector2>> held_;     // finger id, position
    std::vector<std::pair<int, Vector2>> tapEnds_;  // fingers to lift next frame
    int nextFinger_ = 0;
    std::multimap<int, std::string> captures_;
    std::function<void(const RenderList&, const std::string&)> capture_;
};

}  // namespace platform
