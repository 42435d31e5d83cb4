// Parsing and checking the command line.
#include "options.h"

#include <CLI/CLI.hpp>

#include <climits>
#include <stdexcept>

#include "flag_values.h"
#include "paths.h"
#include "subcommand_flags.h"

namespace {

const char* kInputGrammar = R"(
Input script (--input), events separated by commas, frames counted from 0:
  tap@F            a touch at the centre of the screen, begins in frame F, ends in F+1
  tap@F:X,Y        the same at pixel X,Y (from the top-left corner)
  tap@F:NAME       the same at the centre of the scene object NAME as it shows on screen;
                   it passes the same hit test as a real touch (hidden or covered buttons
                   do not fire)
  down@F[:X,Y|:NAME]   a touch begins in frame F and is held
  move@F:X,Y|:NAME     the held touch moves
  up@F[:X,Y|:NAME]     the held touch ends
  key@F:KEY        KEY goes down in frame F: escape (also back), space, enter, tab,
                   shift+tab, ctrl+c, ctrl+s, ctrl+q
Example: --input tap@600,key@700:escape
)";

}  // namespace

RunOptions parseOptions(int argc, char** argv, std::string& helpText) {
    RunOptions o;
    CLI::App cli{"Sooth: one prediction of the day.", "sooth"};
    UseHelpLayout(cli);
    cli.set_help_flag("-h,--help", "Show this help and exit");
    cli.add_flag("--version", o.version, "Print sooth's version and exit");
    cli.add_option("--scene", o.scene,
                   "Screen to open: " + ScreenChoice(DataRootBesideExecutable()) +
                       " (default from the settings), or a scene file");
    cli.add_option("--lang", o.lang,
                   "Device language code the locale reports, exactly as given (default: the desktop's)")
        ->check(LanguageCode());
    cli.add_option("--prefs", o.prefs, "Preference store file (default $XDG_DATA_HOME/sooth/prefs.sqlite3)");
    cli.add_option("--config", o.config,
                   "Settings file (default $XDG_CONFIG_HOME/sooth/sooth.toml, else the shipped one)");
    cli.add_flag("--fullscreen", o.fullscreen, "Open the window full screen (F11 or Alt+Enter toggles it)");
    auto* displayRate = cli.add_option("--display-rate", o.displayRate,
                                       "Window: the display's refresh rate in Hz, where SDL reports it wrongly (frames "
                                       "are drawn at this rate; the scene always steps 60 times a second)")
                            ->check(DecimalNumber("expected a number of Hz in decimal digits, as 60 or 59.94"))
                            ->check(NumberWhere([](double hz) { return hz >= 10 && hz <= 1000; }, "10 to 1000 Hz"));
    auto* verbose =
        cli.add_flag("--verbose", o.verbose, "Window: write the event lines to standard error, as headless runs do");
    cli.add_flag(
        "--reduce-motion", o.reduceMotion,
        "Calm motion: no spinning, swirling glass, camera drift, star-field scroll or particles; quarter-second fades "
        "(also reduce_motion in the settings, and the desktop's animation switch in the window)");
    auto* headless = cli.add_flag("--headless", o.headless,
                                  "Run without a window: fixed frame time and screen size, scripted input");
    displayRate->excludes(headless);
    verbose->excludes(headless);
    cli.add_option("--frames", o.frames, "Headless: number of frames to run, 0 to N-1 (default 600)")
        ->transform(WholeNumber())
        ->check(CLI::Range(0, INT_MAX).description(""))
        ->needs(headless);
    cli.add_option("--fps", o.fps, "Headless: frames per second, fixing the frame time (default 60)")
        ->check(DecimalNumber("expected a number in decimal digits, as 30 or 59.94"))
        ->check(NumberWhere([](double fps) { return fps > 0 && fps <= 1000; }, "above 0 and at most 1000"))
        ->needs(headless);
    cli.add_option_function<std::string>(
           "--today", [&o](const std::string& date) { o.today = platform::Date::parseIso(date); },
           "Headless: the local date, YYYY-MM-DD")
        ->check(RealDate())
        ->needs(headless);
    cli.add_option("--seed", o.seed, "Headless: seed of every random draw")
        ->transform(UnsignedWhole("expected a whole number from 0 to 18446744073709551615"))
        ->needs(headless);
    cli.add_option("--input", o.input, "Headless: input script (see below)")->needs(headless);
    auto frameFiles = [](std::vector<std::pair<int, std::string>>& list) {
        return [&list](const std::vector<std::string>& values) {
            for (const std::string& value : values) list.push_back(FrameAndFileOf(value));
        };
    };
    cli.add_option_function<std::vector<std::string>>(
           "--dump", frameFiles(o.dumps),
           "Headless: FRAME:FILE.json, write the world as JSON after that frame (repeatable)")
        ->check(FrameAndFile())
        ->needs(headless);
    cli.add_option_function<std::vector<std::string>>(
           "--screenshot", frameFiles(o.screenshots),
           "Headless: FRAME:FILE.png, draw that frame offscreen (repeatable)")
        ->check(FrameAndFile())
        ->needs(headless);
    cli.add_option_function<std::string>(
           "--ad-ready-at",
           [&o](const std::string& when) {
               if (when == "never")
                   o.adNever = true;
               else
                   o.adReadyAt = NumberOf(when);
           },
           "Headless: SECONDS|never, when the house ad has loaded (default: settings, 2)")
        ->check(SecondsOrNever())
        ->needs(headless);
    cli.add_option_function<std::string>(
           "--size", [&o](const std::string& size) { o.size = SizeOf(size); },
           "Screen WxH in pixels: headless default 1080x1920; the window's size (default: the last one, else portrait "
           "at 85 % of the display's height)")
        ->check(PixelSize("1080x1920"));
    cli.add_flag("--editor", o.editor,
                 "Behave as inside the engine's editor (where a screen may leave its exits undone)");
    cli.footer(
        std::string("\nsooth today [--scene NAME] [--lang CODE] [--prefs FILE] [--json] [--card FILE.png]\n"
                    "  prints the day's prediction (date line, sentence, come-back line), the same one\n"
                    "  the window shows today; --card also draws it as a picture to share (1080x1350,\n"
                    "  --size WxH); see sooth today --help.\n"
                    "sooth notify [--enable|--disable]\n"
                    "  shows it as a desktop notification, or every day from now on; see sooth notify --help.\n"
                    "sooth history [--days N] [--json]\n"
                    "  prints the predictions of the days before, the latest first; see sooth history --help.\n") +
        kInputGrammar +
        std::string("\nExit status: 0 after the last frame, an orderly quit or the Story screen's abrupt end; 2\n"
                    "for bad arguments, settings, scene or input files (one line on standard error).\n"
                    "Events (ad.load, ad.show, url.open, app.quit, process.kill, audio.play, particles.play,\n"
                    "log) are written to standard error as they happen in headless runs (windowed: --verbose).\n"
                    "\nThe window: the screen keeps its portrait 9:16 stage, centred, in a window of any shape;\n"
                    "its size and place are kept in $XDG_STATE_HOME/sooth/window. Keys: Tab and Shift+Tab (or\n"
                    "the arrow keys) move a gold focus ring through the buttons; Enter (keypad Enter, a\n"
                    "gamepad's A) presses the focused button, else touches the stage's centre, and so does Space\n"
                    "on a screen that gives Space no use of its own; Escape, Ctrl+Q or Ctrl+W leave as the screen's "
                    "Back key does;\n"
                    "F11 or Alt+Enter toggles full screen; Ctrl+C copies the revealed prediction; Ctrl+S\n"
                    "saves the day's card (as sooth today --card) into $(xdg-user-dir PICTURES), else\n"
                    "~/Pictures, as sooth-YYYY-MM-DD.png, and the note says where.\n"));
    helpText = cli.help();
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        o.help = true;
        return o;
    } catch (const CLI::ParseError& e) {
        throw std::invalid_argument(shown(e.what()));
    }
    // Only here are both known: a frame to dump or draw must be one that runs.
    for (auto* list : {&o.dumps, &o.screenshots})
        for (auto& [frame, file] : *list)
            if (frame >= o.frames)
                throw std::invalid_argument("frame " + std::to_string(frame) + " of " + shown(file) +
                                            " is not run (--frames " + std::to_string(o.frames) + ")");
    return o;
}
