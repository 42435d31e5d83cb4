// Checked, all-or-nothing output files.
#include "output_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/errors.h"
#include "platform/replacing_file.h"

namespace runner {

namespace fs = std::filesystem;
using platform::LoadError;

namespace {

// mode comes from stat, which follows symbolic links, so a link is described by what it leads to.
std::string kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

// The file a write to path replaces: path, or where its symbolic links lead.
std::string resolved(const std::string& path) {
    // weakly_canonical resolves the part of the path that exists and only tidies the rest, so a
    // file still to be created gets a usable name too. On an error the path is kept as given.
    std::error_code ec;
    fs::path real = fs::weakly_canonical(path, ec);
    return ec ? path : real.string();
}

// Runs write on the new file; a message about that file is said about path instead.
void writeInto(const platform::ReplacingFile& temp, const std::string& path,
               const std::function<void(const std::string&)>& write) {
    std::string name = temp.writerPath();
    try {
        write(name);
    } catch (const LoadError& e) {
        std::string message = e.what();
        // Only a name at the very start is swapped: for path "out.txt", "TEMP: cannot write file"
        // becomes "out.txt: cannot write file". Exceptions of other types pass through unchanged.
        if (message.rfind(name, 0) == 0) message = path + message.substr(name.size());
        throw LoadError(message);
    }
}

// The new file for path, or one line naming path.
std::unique_ptr<platform::ReplacingFile> newFileFor(const std::string& destination, const std::string& path) {
    try {
        return std::make_unique<platform::ReplacingFile>(destination);
    } catch (const platform::FileWriteError& e) {
        throw LoadError(path + ": cannot write file (" + std::strerror(e.errorNumber()) + ")");
    }
}

}  // namespace

std::vector<std::string> storeFiles(const std::string& store) {
    if (store.empty()) return {};
    // SQLite keeps its write-ahead log in "-wal" and the shared index to it in "-shm", so
    // replacing either can damage the store as surely as replacing the database.
    return {store, store + "-wal", store + "-shm"};
}

void checkOutputFile(const std::string& path, const std::vector<std::string>& keep) {
    if (path == "-") return;
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode))
            throw LoadError(path + ": is " + kindOf(st.st_mode) + "; only a new or regular file is written");
        for (const std::string& k : keep) {
            struct stat ks {};
            // Device and inode identify the file itself, so a hard link or symbolic link to the
            // store under another name is caught. An entry of keep that does not exist is skipped.
            if (::stat(k.c_str(), &ks) == 0 && ks.st_dev == st.st_dev && ks.st_ino == st.st_ino)
                throw LoadError(path + ": is the preference store; it is never written over");
        }
        return;
    }
    // errno is still that of the stat above. ENOENT means a new file, or a link leading nowhere;
    // anything else, such as a folder that may not be searched, is reported.
    if (errno != ENOENT) throw LoadError(path + ": " + std::strerror(errno));
    // With no file at path there is no inode to compare, so resolved names are compared instead.
    // This protects a companion such as "-wal" even while it does not exist.
    for (const std::string& k : keep)
        if (resolved(k) == resolved(path))
            throw LoadError(path + ": is the preference store; it is never written over");
    std::string folder = fs::path(path).parent_path().string();
    // A bare name such as "out.png" has no parent part and belongs to the current folder.
    if (folder.empty()) folder = ".";
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) throw LoadError(path + ": no such folder " + folder);
}

void writeOutputFile(const std::string& path, const std::vector<std::string>& keep,
                     const std::function<void(const std::string&)>& write) {
    if (path == "-") {
        // Written whole first, so that a failure prints nothing; never committed, so removed.
        const char* tmp = std::getenv("TMPDIR");
        auto temp = newFileFor(std::string(tmp && tmp[0] == '/' ? tmp : "/tmp") + "/sooth-output", "standard output");
        writeInto(*temp, "standard output", write);
        std::ifstream in(temp->writerPath(), std::ios::binary);
        std::string bytes{std::istreambuf_iterator<char>(in), {}};
        // fwrite may only fill the buffer, so a full disk can first show at fflush; both results
        // count.
        if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size() || std::fflush(stdout) != 0)
            throw LoadError("standard output: cannot write");
        return;
    }
    // Checked again: the place may have changed while the frames ran.
    checkOutputFile(path, keep);
    // The link's target is the destination, because a rename over the link itself would replace
    // the link. Messages still use path as the user gave it.
    auto temp = newFileFor(resolved(path), path);
    writeInto(*temp, path, write);
    try {
        // Reached only if write returned normally; an exception from it skips the commit and
        // leaves the old file in place.
        temp->commit();
    } catch (const platform::FileWriteError& e) {
        throw LoadError(path + ": cannot write file (" + std::strerror(e.errorNumber()) + ")");
    }
}

void writeOutputText(const std::string& path, const std::vector<std::string>& keep, const std::string& text) {
    writeOutputFile(path, keep, [&](const std::string& temp) {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text;
        // The stream buffers its output and its destructor would drop an error, so the flush is
        // checked here. The message starts with temp so that writeInto can put path there.
        if (!out.flush()) throw LoadError(temp + ": cannot write file (" + std::strerror(errno) + ")");
    });
}

}  // namespace runner
