// Files the program writes on request (--dump, --screenshot): standard output for "-", else a
// new or a regular file, replaced whole; never a device, a pipe, a folder or the store.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace runner {

// The store at path and its companions, which no output file may replace; none for "".
std::vector<std::string> storeFiles(const std::string& store);

// Throws LoadError ("FILE: what is wrong") when the program may not write at path. Nothing
// among keep (the store and its companions) is ever written over.
void checkOutputFile(const std::string& path, const std::vector<std::string>& keep);

// Has write fill a fresh temporary file beside path, then renames it over path, so that a
// reader never sees half a file; on any failure the temporary file is removed. For "-" the
// result is copied to standard output.
void writeOutputFile(const std::string& path, const std::vector<std::string>& keep,
                     const std::function<void(const std::string& temporaryPath)>& write);
void writeOutputText(const std::string& path, const std::vector<std::string>& keep, const std::string& text);

}  // namespace runner
