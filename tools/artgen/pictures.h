// Entry points of the picture and sound generators, one per screen plus the sounds.
#pragma once

#include <filesystem>

namespace art {

class Canvas;
// The icon drawn for one of the small sizes (16, 22, 24, 32 px), not scaled down.
Canvas small_icon(int size);

void write_ball_screen_pictures(const std::filesystem::path& dir);
void write_story_screen_pictures(const std::filesystem::path& dir);
void write_sounds(const std::filesystem::path& dir);

}  // namespace art
