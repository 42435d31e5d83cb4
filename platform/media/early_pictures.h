// The pictures a scene file names, started decoding before the window opens: creating the GL
// context takes tens of milliseconds in which the decode pool would otherwise sit idle.
#pragma once

#include <string>
#include <vector>

namespace platform::media {

// Every PNG the scene file names (as the asset folder resolves it), in the file's order; empty
// when the file cannot be read as JSON (loading the scene reports that properly).
std::vector<std::string> scenePictures(const std::string& sceneFile, const std::string& dataRoot);

// Starts decoding the scene's pictures its first frame needs on a screen of this size.
void preloadScenePictures(const std::string& sceneFile, const std::string& dataRoot, int screenW, int screenH);

}  // namespace platform::media
