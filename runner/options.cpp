// Parsing and checking the command line.
#include "options.h"

#include <CLI/CLI.hpp>

#include <climits>
#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

#include "flag_values.h"
#include "paths.h"
#include "subcommand_flags.h"

namespace runner {

namespace {

// Turns the command line into one RunOptions. parseOptions registers the flags on a CLI11 parser,
// bound to fields of that object directly or through callbacks, and addTestingFlags adds the group
// for scripted runs. The help text is rendered once the flags and footer are in place, and only
// then are the arguments parsed. A request for help comes back as a normal result with help set,
// while bad input is thrown as std::invalid_argument. The one rule that CLI11 is not given, frames
// against --frames, is checked by hand at the end.
const char* kInputGrammar = R"(Input script (--input), events separated by commas, frames counted from 0:
  tap@F              a touch at the centre of the screen, from frame F to F+1
  tap@F:X,Y          the same at pixel X,Y (from the top-left corner)
  tap@F:NAME         the same at the centre of the scene object NAME on screen;
                     it passes the hit test of a real touch (hidden or covered
                     buttons do not fire)
  down@F[:X,Y|:NAME] a touch begins in frame F and is held
  move@F:X,Y|:NAME   the held touch moves
  up@F[:X,Y|:NAME]   the held touch ends
  key@F:KEY          KEY goes down in frame F: escape (also back), space, enter,
                     tab, shift+tab, ctrl+c, ctrl+s, ctrl+q
Example: --input tap@600,key@700:escape
)";

// What the usage line goes on with: the subcommands.
const char* kUsageTail = R"(       sooth today [OPTIONS]     print the day's prediction
       sooth notify [OPTIONS]    show it as a desktop notification, or every day
       sooth history [OPTIONS]   print the predictions of the days before
       (sooth COMMAND --help says more of each)
)";

// The newline right after the opening parenthesis belongs to the text: joined to the grammar's
// last newline, it leaves a blank line between the two parts.
const char* kFooter = R"(
The window: the screen keeps its portrait 9:16 stage, centred, in a window of
any shape; its size and place are kept in $XDG_STATE_HOME/sooth/window.
Keys: Tab and Shift+Tab (or the arrow keys) move a gold focus ring through the
buttons; Enter (keypad Enter, a gamepad's A) presses the focused button, else
touches the stage's centre, and so does Space on a screen that gives Space no
use of its own; Escape, Ctrl+Q or Ctrl+W leave as the screen's Back key does;
F11 or Alt+Enter toggles full screen; Ctrl+C copies the revealed prediction;
Ctrl+S saves the day's card (as sooth today --card) into
$(xdg-user-dir PICTURES), else ~/Pictures, as sooth-YYYY-MM-DD.png, and the
note says where.

Events (ad.load, ad.show, url.open, app.quit, process.kill, audio.play,
particles.play, log) are written to standard error as they happen in headless
runs (windowed: --verbose).

Exit status:
  0  after the last frame of a headless run, an orderly quit, or the Story
     screen's abrupt end
  1  no display to open the window on, or a fault that is not the input's (one
     line on standard error)
  2  bad arguments, settings, scene or input files (one line on standard error)
)";

// CLI11 gathers options by the exact group name, so the places that set it share this constant to
// stay under one heading.
const char* kTesting = "Testing and screenshots";

// The testing flags all need --headless, and say so in their group.
CLI::Option* headlessOnly(CLI::Option* option, CLI::Option* headless) {
    // needs() makes the parse fail when the option is given without --headless, wherever the two
    // stand on the command line.
    return option->group(kTesting)->needs(headless);
}

// The flags of scripted runs and screenshots, in their own group of the help.
void addTestingFlags(CLI::App& cli, RunOptions& o, CLI::Option* headless) {
    // Frames count from 0, so N frames end at N-1; 0 is accepted and runs none.
    headlessOnly(addReadFlag(cli, "--frames", wholeNumber(0, INT_MAX), o.frames,
                             "Number of frames to run, 0 to N-1 (default 600)")
                     ->type_name("N"),
                 headless);
    // The lower bound is open and the upper one closed: 0 is refused, because a frame time cannot
    // be made from it, and 1000 is taken.
    headlessOnly(addReadFlag(cli, "--fps",
                             decimalNumber(
                                 "expected a number in decimal digits, as 30 or 59.94",
                                 [](double fps) { return fps > 0 && fps <= 1000; }, "above 0 and at most 1000"),
                             o.fps, "Frames per second, fixing the frame time (default 60)")
                     ->type_name("N"),
                 headless);
    // The callback runs during the parse, after this function has returned. Capturing o is sound
    // because it refers to the caller's RunOptions, not to a local.
    headlessOnly(addReadFlag<platform::Date>(
                     cli, "--today", realDate(), [&o](platform::Date date) { o.today = date; }, "The local date")
                     ->type_name("YYYY-MM-DD"),
                 headless);
    headlessOnly(addReadFlag<std::uint64_t>(
                     cli, "--seed", unsignedWhole("expected a whole number from 0 to 18446744073709551615"),
                     [&o](std::uint64_t seed) { o.seed = seed; }, "Seed of every random draw")
                     ->type_name("N"),
                 headless);
    headlessOnly(cli.add_option("--input", o.input, "Input script (see below)")->type_name("SCRIPT"), headless);
    // Makes a setter that appends to the given list, so a repeated flag adds an entry instead of
    // replacing the last. The setter refers to the list inside o, which must stay in place until
    // the parse is over.
    auto into = [](std::vector<std::pair<int, std::string>>& list) {
        return [&list](std::pair<int, std::string> frameFile) { list.push_back(std::move(frameFile)); };
    };
    headlessOnly(addReadFlag<std::pair<int, std::string>>(cli, "--dump", frameAndFile(), into(o.dumps),
                                                          "Write the world as JSON after that frame (repeatable)", true)
                     ->type_name("FRAME:FILE"),
                 headless);
    headlessOnly(addReadFlag<std::pair<int, std::string>>(cli, "--screenshot", frameAndFile(), into(o.screenshots),
                                                          "Draw that frame offscreen into FILE.png (repeatable)", true)
                     ->type_name("FRAME:FILE"),
                 headless);
    headlessOnly(addReadFlag<std::optional<double>>(
                     cli, "--ad-ready-at", secondsOrNever(),
                     [&o](std::optional<double> when) {
                         // No value here means "never" was given: adNever turns true and adReadyAt
                         // is emptied. With 2.5, adNever is false and adReadyAt holds 2.5. Both
                         // are set together so that they cannot disagree.
                         o.adNever = !when;
                         o.adReadyAt = when;
                     },
                     "When the house ad has loaded, in seconds (default: the settings', 2)")
                     ->type_name("SECONDS|never"),
                 headless);
    // Put into the group by hand and not through headlessOnly, so it is accepted in a windowed run
    // too.
    cli.add_flag("--editor", o.editor,
                 "Behave as inside the engine's editor (where a screen may leave its exits undone)")
        ->group(kTesting);
}

}  // namespace

// helpText is filled whether or not help was asked for, unless an exception comes before it. When
// help is set in the result, the frame check at the end has not been made, so the other fields are
// not to be relied on.
RunOptions parseOptions(int argc, char** argv, std::string& helpText) {
    RunOptions o;
    CLI::App cli{"Sooth: one prediction of the day.", "sooth"};
    useHelpLayout(cli, kUsageTail);
    // An ordinary flag that does not stop the parse: a bad argument beside --version is still an
    // error.
    cli.add_flag("--version", o.version, "Print sooth's version and exit");
    // No check is attached, because the value may be a screen's name or a path; a wrong one passes
    // the parse and has to be dealt with where the scene is opened.
    cli.add_option("--scene", o.scene,
                   "Screen to open: " + screenChoice(dataRootBesideExecutable()) +
                       " (default from the settings), or a scene file")
        ->type_name("NAME");
    cli.add_option("--lang", o.lang,
                   "Device language code the locale reports, exactly as given (default: the desktop's)")
        ->type_name("CODE")
        ->check(languageCode());
    cli.add_option("--prefs", o.prefs, "Preference store file (default $XDG_DATA_HOME/sooth/prefs.sqlite3)")
        ->type_name("FILE");
    cli.add_option("--config", o.config,
                   "Settings file (default $XDG_CONFIG_HOME/sooth/sooth.toml, else the shipped one)")
        ->type_name("FILE");
    addReadFlag<std::pair<int, int>>(
        cli, "--size", pixelSize("1080x1920"), [&o](std::pair<int, int> size) { o.size = size; },
        "The window's size in pixels (default: the last one, else portrait at 85% of the display's "
        "height); headless, the screen's (default 1080x1920)")
        ->type_name("WxH");
    cli.add_flag("--fullscreen", o.fullscreen, "Open the window full screen (F11 or Alt+Enter toggles it)");
    cli.add_flag("--reduce-motion", o.reduceMotion,
                 "Calm motion: no spinning, swirling glass, camera drift, star-field scroll or particles; "
                 "quarter-second fades (also reduce_motion in the settings, and the desktop's animation switch)");
    // Both ends are included, so 10 and 1000 are accepted. The pointer is kept for the exclusion
    // below.
    auto* displayRate = addReadFlag(cli, "--display-rate",
                                    decimalNumber(
                                        "expected a number of Hz in decimal digits, as 60 or 59.94",
                                        [](double hz) { return hz >= 10 && hz <= 1000; }, "10 to 1000 Hz"),
                                    o.displayRate,
                                    "The display's refresh rate, where SDL reports it wrongly (frames are drawn at "
                                    "this rate; the scene always steps 60 times a second)")
                            ->type_name("HZ");
    auto* verbose =
        cli.add_flag("--verbose", o.verbose, "Write the event lines to standard error, as headless runs do");

    // Must be registered before addTestingFlags, which ties its options to this pointer.
    auto* headless = cli.add_flag("--headless", o.headless,
                                  "Run without a window: fixed frame time and screen size, scripted input; the "
                                  "flags below need it")
                         ->group(kTesting);
    // A headless run has a fixed frame time and writes its event lines anyway, so these two flags
    // would have no meaning there and the combination is refused.
    displayRate->excludes(headless);
    verbose->excludes(headless);
    addTestingFlags(cli, o, headless);
    cli.footer(std::string(kInputGrammar) + kFooter);
    // Taken after the last flag and the footer, or they would be absent from the text, and before
    // the parse, which leaves by an exception when help is asked for.
    helpText = cli.help();
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        // CallForHelp derives from ParseError, so its handler has to come first; otherwise --help
        // would be reported as bad input.
        o.help = true;
        return o;
    } catch (const CLI::ParseError& e) {
        // Callers see only std::invalid_argument and need not know CLI11's types. A missing
        // --headless, as in "--fps 30" alone, ends here as well.
        throw std::invalid_argument(shown(e.what()));
    }
    // Only here are both known: a frame to dump or draw must be one that runs.
    for (auto* list : {&o.dumps, &o.screenshots})
        for (auto& [frame, file] : *list)
            if (frame >= o.frames)
                throw std::invalid_argument("frame " + std::to_string(frame) + " of " + shown(file) +
                                            " is not run (--frames " + std::to_string(o.frames) + ")");
    // From here on the listed frames are all below o.frames: with 600 frames, 599:a.json passes
    // and 600:a.json is refused, and with --frames 0 no dump or screenshot is possible.
    return o;
}

}  // namespace runner
