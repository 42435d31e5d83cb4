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

#include "platform/errors.h"

namespace fs = std::filesystem;
using platform::LoadError;

namespace {

// Decides whether a path may be written and then fills it by way of a temporary file.
// CheckOutputFile is the gate, and can be called early to report a bad path before any work;
// WriteOutputFile calls it again, lets the caller's function fill the temporary file and renames
// that into place. TemporaryFile ties the cleanup to scope, so an exception on the way leaves the
// old file as it was.
std::string kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

// The file a write to path replaces: path, or where its symbolic links lead.
std::string resolved(const std::string& path) {
    std::error_code ec;
    // The weak form also accepts a path whose last parts do not exist yet, as a new output file's.
    // If it fails, the path is used as given.
    fs::path real = fs::weakly_canonical(path, ec);
    return ec ? path : real.string();
}

// A new, empty file of this process in folder; its name is returned.
std::string temporaryIn(const std::string& folder, const std::string& forPath) {
    // mkstemp overwrites the six X in name itself, so name holds the real file name afterwards.
    std::string name = (folder.empty() ? std::string(".") : folder) + "/.sooth-output-XXXXXX";
    int fd = ::mkstemp(name.data());
    if (fd < 0) throw LoadError(forPath + ": cannot write file (" + std::strerror(errno) + ")");
    // As an ordinary new file would be: what the umask allows, not mkstemp's 0600.
    mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    ::close(fd);
    return name;
}

// Removes the temporary file unless it was renamed into place.
struct TemporaryFile {
    std::string path;
    // Set only after a successful rename; until then the destructor removes the file, also while
    // an exception unwinds.
    bool placed = false;
    ~TemporaryFile() {
        if (!placed) ::unlink(path.c_str());
    }
};

// Runs write on the temporary file; a message about that file is said about path instead.
void writeInto(const TemporaryFile& temp, const std::string& path,
               const std::function<void(const std::string&)>& write) {
    try {
        write(temp.path);
    } catch (const LoadError& e) {
        std::string message = e.what();
        // For example "/out/.sooth-output-Ab12Cd: cannot write file" becomes "day.json: cannot
        // write file" for the path day.json. Messages that do not start with the temporary name
        // pass unchanged.
        if (message.rfind(temp.path, 0) == 0) message = path + message.substr(temp.path.size());
        throw LoadError(message);
    }
}

}  // namespace

std::vector<std::string> StoreFiles(const std::string& store) {
    // Without this an empty store would yield "-wal" and "-shm" as names to protect.
    if (store.empty()) return {};
    return {store, store + "-wal", store + "-shm"};
}

void CheckOutputFile(const std::string& path, const std::vector<std::string>& keep) {
    if (path == "-") return;
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode))
            throw LoadError(path + ": is " + kindOf(st.st_mode) + "; only a new or regular file is written");
        for (const std::string& k : keep) {
            struct stat ks {};
            // Device and inode identify the file itself, so a hard link, a symbolic link or
            // another spelling of the store's path is caught too.
            if (::stat(k.c_str(), &ks) == 0 && ks.st_dev == st.st_dev && ks.st_ino == st.st_ino)
                throw LoadError(path + ": is the preference store; it is never written over");
        }
        return;
    }
    // Only ENOENT can mean a file still to be created; any other error, such as a denied folder,
    // is reported.
    if (errno != ENOENT) throw LoadError(path + ": " + std::strerror(errno));
    // With no file there is no inode to compare, so resolved names are. This protects a store or
    // companion that does not exist yet.
    for (const std::string& k : keep)
        if (resolved(k) == resolved(path))
            throw LoadError(path + ": is the preference store; it is never written over");
    std::string folder = fs::path(path).parent_path().string();
    if (folder.empty()) folder = ".";
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) throw LoadError(path + ": no such folder " + folder);
}

void WriteOutputFile(const std::string& path, const std::vector<std::string>& keep,
                     const std::function<void(const std::string&)>& write) {
    if (path == "-") {
        const char* tmp = std::getenv("TMPDIR");
        // write needs a path, so standard output also goes through a file, and nothing is printed
        // if write throws. A relative TMPDIR is ignored. placed stays false, so the file is
        // removed at the end.
        TemporaryFile temp{temporaryIn(tmp && tmp[0] == '/' ? tmp : "/tmp", "standard output")};
        writeInto(temp, "standard output", write);
        std::ifstream in(temp.path, std::ios::binary);
        std::string bytes{std::istreambuf_iterator<char>(in), {}};
        if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size() || std::fflush(stdout) != 0)
            throw LoadError("standard output: cannot write");
        return;
    }
    // Checked again: the place may have changed while the frames ran.
    CheckOutputFile(path, keep);
    // Renaming over the resolved target keeps a symbolic link at path and replaces the file it
    // leads to. The temporary file goes into the target's folder because rename cannot cross file
    // systems.
    std::string target = resolved(path);
    TemporaryFile temp{temporaryIn(fs::path(target).parent_path().string(), path)};
    writeInto(temp, path, write);
    if (::rename(temp.path.c_str(), target.c_str()) != 0)
        throw LoadError(path + ": cannot write file (" + std::strerror(errno) + ")");
    temp.placed = true;
}

void WriteOutputText(const std::string& path, const std::vector<std::string>& keep, const std::string& text) {
    WriteOutputFile(path, keep, [&](const std::string& temp) {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text;
        // Flushing here brings a late write error, such as a full disk, to light before the
        // rename. The message starts with the temporary name, which writeInto swaps for the real
        // path.
        if (!out.flush()) throw LoadError(temp + ": cannot write file");
    });
}
