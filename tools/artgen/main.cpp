// artgen: writes all of Sooth's generated pictures and sounds under the given assets directory.
#include <cstdio>
#include <exception>
#include <filesystem>

#include "pictures.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr,
                     "usage: %s OUTDIR_ASSETS\n  writes OUTDIR_ASSETS/pictures/*.png and "
                     "OUTDIR_ASSETS/sounds/*.wav\n",
                     argv[0]);
        // Exit status 2 marks a wrong command line, while a failure during the work returns 1, so
        // a calling script can tell them apart.
        return 2;
    }
    try {
        std::filesystem::path root(argv[1]);
        // Missing parents are created and existing directories accepted, so reruns work. This must
        // precede the writers, since savePng does not create directories.
        std::filesystem::create_directories(root / "pictures");
        std::filesystem::create_directories(root / "sounds");
        art::writeBallScreenPictures(root / "pictures");
        art::writeStoryScreenPictures(root / "pictures");
        art::writeSounds(root / "sounds");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "artgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
