// Entry points of the picture and sound generators, one per screen plus the sounds.
#pragma once

#include <filesystem>

namespace art {

void write_ball_screen_pictures(const std::filesystem::path& dir);
void write_story_screen_pictures(const std::filesystem::path& dir);
void write_sounds(const std::filesystem::path& dir);

}  // namespace art
