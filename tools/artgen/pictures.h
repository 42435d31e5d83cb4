// Entry points of the picture and sound generators, one per screen plus the sounds.
#pragma once

#include <filesystem>

namespace art {

class Canvas;
// The icon drawn for one of the small sizes (16, 22, 24, 32 px), not scaled down.
Canvas smallIcon(int size);

void writeBallScreenPictures(const std::filesystem::path& dir);
void writeStoryScreenPictures(const std::filesystem::path& dir);
void writeSounds(const std::filesystem::path& dir);

}  // namespace art
