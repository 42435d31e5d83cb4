// Files read from outside (settings, scenes, pictures, sounds, catalogues) are checked before
// they are read: a pipe, a device or a folder gives one line at once instead of a hang, and a
// file larger than its kind ever is gives one line instead of filling memory.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

namespace platform {

// Limits by kind of file, far above what the shipped files need.
inline constexpr std::size_t kSettingsFileLimit = std::size_t(1) << 20;
inline constexpr std::size_t kSceneFileLimit = std::size_t(16) << 20;
inline constexpr std::size_t kCatalogueFileLimit = std::size_t(1) << 20;
inline constexpr std::size_t kPictureFileLimit = std::size_t(64) << 20;
inline constexpr std::size_t kSoundFileLimit = std::size_t(64) << 20;

// The whole file, or its first `head` bytes. Throws LoadError: "PATH: cannot open WHAT" (with
// the reason for a file that is not a regular one) or "PATH: WHAT of N bytes, more than M".
std::string readInputFile(const std::string& path, std::size_t limit, const std::string& what);
std::vector<unsigned char> readInputBytes(const std::string& path, std::size_t limit, const std::string& what);
// The file opened for reading when it is a regular file, else nullptr, at once: a pipe is not
// waited on. For files read piecewise whose size their own header bounds (caches).
std::FILE* openRegularFile(const std::string& path);
std::string readInputHead(const std::string& path, std::size_t head, std::size_t limit, const std::string& what);

}  // namespace platform
