// The first frame's pictures as lines of a small file in the cache folder.
#include "media/first_frame_pictures.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "media/picture_cache.h"
#include "platform/replacing_file.h"

namespace platform::media {

std::string firstFrameFile(const std::string& folder, const std::string& sceneFile, int screenW, int screenH) {
    if (folder.empty()) return "";
    std::string key = sceneFile + "@" + std::to_string(screenW) + "x" + std::to_string(screenH);
    char name[40];
    std::snprintf(
        name, sizeof name, "first-frame-%016llx.txt",
        static_cast<unsigned long long>(contentHash(reinterpret_cast<const unsigned char*>(key.data()), key.size())));
    return folder + "/" + name;
}

std::vector<std::string> firstFramePictures(const std::string& file, const std::vector<std::string>& scenePictures) {
    std::vector<std::string> listed;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) listed.push_back(line);
    std::vector<std::string> out;
    // Only the scene's own pictures: the file is a hint, never a list of what to open.
    for (const std::string& path : scenePictures)
        if (std::find(listed.begin(), listed.end(), path) != listed.end()) out.push_back(path);
    return out.empty() ? scenePictures : out;
}

void writeFirstFrame(const std::string& file, const std::vector<std::string>& drawn) {
    std::string text;
    for (const std::string& path : drawn) text += path + "\n";
    try {
        replaceFile(file, text);
    } catch (const FileWriteError&) {
        // Not kept: the next start decodes every picture before its window, as the first does.
    }
}

}  // namespace platform::media
