// Setting a damaged preference store aside, never replacing any other file.
#pragma once

#include <string>

namespace platform {

// Renames path, with its -wal and -shm, to PATH.damaged-YYYYMMDD-HHMMSS (a counter added when
// that name is taken), the file's own name shortened so that every new name fits the file
// system's limit. Returns the new path, or "" with the reason in error.
std::string setStoreAside(const std::string& path, std::string& error);

}  // namespace platform
