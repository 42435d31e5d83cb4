// Fuzzes the scene loader with the app's component types, through a real file.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "platform/app.h"
#include "platform/engine.h"
#include "platform/errors.h"
#include "platform/headless.h"
#include "platform/prefs_store.h"
#include "platform/scene.h"
#include "register.h"
#include "support/temp_dir.h"

// Writes the input to one reused scene file, closes it, then loads it into an engine built afresh,
// with in-memory preferences, so no engine or stored value carries over between inputs. A
// LoadError from loading or stepping is accepted; other exceptions escape to the fuzzer.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const testing_support::TempDir dir;
    static const std::string file = dir.file("scene.json");
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    platform::EngineOptions o;
    o.dataRoot = SOOTH_DATA_DIR;
    o.settings.screens = {{"ball", {"a", "b"}}, {"story", {"c", "d"}}};
    o.echoEvents = false;
    // A fixed frame rate and seeding are asked for so that a run depends on the input rather than
    // on the clock.
    o.fixedFps = 60;
    o.seeded = true;
    platform::HeadlessBackend backend(1080, 1920);
    platform::Engine engine(backend.host(), platform::preferencesInMemory(), o);
    // The killer does nothing, so a scene that calls it leaves the fuzzing process running.
    engine.app().setKiller([] {});
    const platform::ComponentRegistry registry = app::appComponentRegistry();
    try {
        engine.loadScene(file, registry);
        // A scene that loads must also run.
        for (int i = 0; i < 3 && !engine.finished(); ++i) engine.step();
    } catch (const platform::LoadError&) {
    }
    return 0;
}
