// The pictures a scene's first frame drew at its last start, kept beside the decoded pictures:
// the next start of that scene on a screen of the same size decodes only those before its window
// opens, and the rest after its first frame, in turn, instead of every picture the scene names at
// once (the Ball names sixteen and draws three of them first).
#pragma once

#include <string>
#include <vector>

namespace platform::media {

// The list's file for this scene and screen size in the cache folder; empty without a folder.
std::string firstFrameFile(const std::string& folder, const std::string& sceneFile, int screenW, int screenH);

// Of the scene's pictures, in their order, those the file lists; all of them when the file cannot
// be read (the first start) or lists none of them. A line naming anything else is ignored.
std::vector<std::string> firstFramePictures(const std::string& file, const std::vector<std::string>& scenePictures);

// Replaces the file with these paths, one a line; a failed write keeps nothing, and the next start
// decodes every picture first.
void writeFirstFrame(const std::string& file, const std::vector<std::string>& drawn);

}  // namespace platform::media
