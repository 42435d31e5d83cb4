// Runs a screen's start-up headless and prints the three texts it shows: date line, sentence,
// come-back line. The start-up is the screen's own, so the record and the draw are the same.
#include "today.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <cstdlib>

#include "paths.h"
#include "platform/engine.h"
#include "platform/errors.h"
#include "platform/headless.h"
#include "platform/language.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "register.h"
#include "report.h"
#include "sqlite_prefs.h"

using namespace platform;

namespace {

// The text of the element a controller binds under this field name.
std::string boundText(const Scene& scene, const Json& fields, const char* field) {
    if (!fields.contains(field) || !fields[field].is_string()) return {};
    GameObject* o = scene.find(fields[field].get<std::string>());
    auto* text = o ? o->getComponent<UIText>() : nullptr;
    return text ? text->text : std::string();
}

}  // namespace

int runToday(int argc, char** argv, const std::function<std::string()>& preferredLocale) {
    CLI::App cli{"Print the day's prediction: the same one the window shows today.", "sooth today"};
    std::string scene, lang, prefsFlag, config, today;
    bool json = false;
    cli.add_option("--scene", scene, "Screen whose record and draw to use: ball or story (default from the settings)");
    cli.add_option("--lang", lang, "Device language code, exactly as given (default: the desktop's)");
    cli.add_option("--prefs", prefsFlag, "Preference store file");
    cli.add_option("--config", config, "Settings file");
    cli.add_option("--today", today, "The local date, YYYY-MM-DD (default: today)");
    cli.add_flag("--json", json, "Print {\"date\", \"prediction\", \"tomorrow\"} as one JSON object");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::fputs(cli.help().c_str(), stdout);
        return 0;
    } catch (const CLI::ParseError& e) {
        return Fail(e.what());
    }
    try {
        std::string dataRoot = DataRootBesideExecutable();
        setDataRoot(dataRoot);
        EngineOptions eo;
        eo.dataRoot = dataRoot;
        eo.settings = Settings::load(SettingsPath(config, dataRoot));
        std::string scenePath = ScenePath(scene.empty() ? eo.settings.defaultScene : scene, dataRoot);
        if (!today.empty()) {
            eo.today = Date::parseIso(today);
            if (!eo.today) return Fail("--today " + today + ": expected a real date as YYYY-MM-DD");
        }
        eo.fixedFps = 60;
        eo.adNever = true;
        eo.echoEvents = false;
        eo.language = !lang.empty() ? lang : desktopLanguage([](const char* n) { return std::getenv(n); }, preferredLocale);
        HeadlessBackend backend(1080, 1920);
        Engine engine(backend, SqlitePreferences::open(PrefsPath(prefsFlag), PrintWarning), eo);
        Scene& s = engine.loadScene(scenePath, AppComponentRegistry());
        // Frame 0 runs the screen's start-up, which restores or draws the day.
        engine.step();
        for (GameObject* o : s.objects()) {
            for (auto& c : o->components()) {
                const std::string& type = s.typeName(*c);
                if (type != "Ball" && type != "Story") continue;
                Json fields = s.dumpFields(*c);
                std::string date = boundText(s, fields, "DATE"), text = boundText(s, fields, "create"),
                            tomorrow = boundText(s, fields, "TOMORROW");
                if (json) {
                    std::printf("%s\n", Json{{"date", date}, {"prediction", text}, {"tomorrow", tomorrow}}.dump().c_str());
                } else {
                    std::printf("%s\n%s\n%s\n", date.c_str(), text.c_str(), tomorrow.c_str());
                }
                return 0;
            }
        }
        return Fail(scenePath + ": the scene has no Ball or Story controller");
    } catch (const LoadError& e) {
        return Fail(e.what());
    } catch (const std::invalid_argument& e) {
        return Fail(e.what());
    }
}
