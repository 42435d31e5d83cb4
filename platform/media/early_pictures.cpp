// Walking the scene's JSON for picture names, without building the scene.
#include "media/early_pictures.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "media/picture_decodes.h"
#include "platform/errors.h"
#include "platform/input_file.h"

namespace platform::media {

namespace {
void collect(const nlohmann::json& j, const std::string& root, std::vector<std::string>& out) {
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        if (s.size() > 4 && s.compare(s.size() - 4, 4, ".png") == 0) {
            std::string path = root + "/" + s;
            if (std::find(out.begin(), out.end(), path) == out.end()) out.push_back(std::move(path));
        }
    } else if (j.is_structured()) {
        for (const auto& child : j) collect(child, root, out);
    }
}
}  // namespace

std::vector<std::string> scenePictures(const std::string& sceneFile, const std::string& dataRoot) {
    // A scene that cannot be read is the scene loader's to report, in its one line.
    std::string text;
    try {
        text = platform::readInputFile(sceneFile, platform::kSceneFileLimit, "scene file");
    } catch (const platform::LoadError&) {
        return {};
    }
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    std::vector<std::string> out;
    if (!j.is_discarded()) collect(j, dataRoot, out);
    return out;
}

void preloadScenePictures(const std::string& sceneFile, const std::string& dataRoot, int screenW, int screenH) {
    preloadFirstFrame(sceneFile, scenePictures(sceneFile, dataRoot), screenW, screenH);
}

}  // namespace platform::media
