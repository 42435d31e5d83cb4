// Parsing and checking the command line.
#include "options.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <climits>
#include <regex>
#include <stdexcept>

#include "flag_values.h"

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

// Read by hand: std::regex recurses once per character, so a long file name would exhaust the stack.
std::pair<int, std::string> frameAndFile(const std::string& flag, const std::string& value) {
    std::size_t colon = value.find(':');
    bool wellFormed = colon >= 1 && colon <= 9 && value.find_first_not_of("0123456789") == colon &&
                      colon + 1 < value.size() && value.find_first_of("\r\n", colon) == std::string::npos;
    if (!wellFormed) throw std::invalid_argument(flag + " " + shown(value) + ": expected FRAME:FILE");
    return {std::stoi(value.substr(0, colon)), value.substr(colon + 1)};
}

// A number flag: decimal digits (and a fraction where allowed) only. A value that is a number
// but for its minus sign is a number out of range, not a typing slip.
std::optional<double> numberFlag(const std::string& value, bool fractionAllowed) {
    bool negative = value.starts_with("-");
    std::string digits = value.substr(negative ? 1 : 0);
    std::optional<double> n = DecimalNumber(digits);
    if (!n || (!fractionAllowed && digits.find('.') != std::string::npos)) return std::nullopt;
    return negative ? -*n : *n;
}

}  // namespace

RunOptions parseOptions(int argc, char** argv, std::string& helpText) {
    RunOptions o;
    CLI::App cli{"Sooth: one prediction of the day.", "sooth"};
    cli.set_help_flag("-h,--help", "Show this help and exit");
    cli.add_flag("--version", o.version, "Print sooth's version and exit");
    std::string lang, today, seed, adReady, size, fps, displayRate;
    std::vector<std::string> dumps, shots;
    std::string frames = "600";
    cli.add_option("--scene", o.scene, "Screen to open: ball or story (default from the settings), or a scene file");
    cli.add_option("--lang", lang, "Device language code the locale reports, exactly as given (default: the desktop's)");
    cli.add_option("--prefs", o.prefs, "Preference store file (default $XDG_DATA_HOME/sooth/prefs.sqlite3)");
    cli.add_option("--config", o.config, "Settings file (default $XDG_CONFIG_HOME/sooth/sooth.toml, else the shipped one)");
    cli.add_flag("--fullscreen", o.fullscreen, "Open the window full screen (F11 or Alt+Enter toggles it)");
    cli.add_option("--display-rate", displayRate, "Window: the display's refresh rate in Hz, where SDL reports it wrongly (frames are drawn at this rate; the scene always steps 60 times a second)");
    cli.add_flag("--verbose", o.verbose, "Window: write the event lines to standard error, as headless runs do");
    cli.add_flag("--reduce-motion", o.reduceMotion,
                 "Calm motion: no spinning, swirling glass, camera drift, star-field scroll or particles; quarter-second fades "
                 "(also reduce_motion in the settings, and the desktop's animation switch in the window)");
    cli.add_flag("--headless", o.headless, "Run without a window: fixed frame time and screen size, scripted input");
    cli.add_option("--frames", frames, "Headless: number of frames to run, 0 to N-1 (default 600)");
    cli.add_option("--fps", fps, "Headless: frames per second, fixing the frame time (default 60)");
    cli.add_option("--today", today, "Headless: the local date, YYYY-MM-DD");
    cli.add_option("--seed", seed, "Headless: seed of every random draw");
    cli.add_option("--input", o.input, "Headless: input script (see below)");
    cli.add_option("--dump", dumps, "Headless: FRAME:FILE.json, write the world as JSON after that frame (repeatable)");
    cli.add_option("--screenshot", shots, "Headless: FRAME:FILE.png, draw that frame offscreen (repeatable)");
    cli.add_option("--ad-ready-at", adReady, "Headless: SECONDS|never, when the house ad has loaded (default: settings, 2)");
    cli.add_option("--size", size, "Screen WxH in pixels: headless default 1080x1920; the window's size (default: the last one, else portrait at 85 % of the display's height)");
    cli.add_flag("--editor", o.editor, "Behave as inside the engine's editor (the Story screen's exits do nothing)");
    cli.footer(std::string("\nsooth today [--scene ball|story] [--lang CODE] [--prefs FILE] [--json] [--card FILE.png]\n"
                           "  prints the day's prediction (date line, sentence, come-back line), the same one\n"
                           "  the window shows today; --card also draws it as a picture to share (1080x1350,\n"
                           "  --size WxH); see sooth today --help.\n"
                           "sooth notify [--enable|--disable]\n"
                           "  shows it as a desktop notification, or every day from now on; see sooth notify --help.\n"
                           "sooth history [--days N] [--json]\n"
                           "  prints the predictions of the days before, the latest first; see sooth history --help.\n") +
               kInputGrammar + std::string(
        "\nExit status: 0 after the last frame or an orderly quit; 2 for bad arguments, settings,\n"
        "scene or input files (one line on standard error); a killed process ends as killed.\n"
        "Events (ad.load, ad.show, url.open, app.quit, process.kill, audio.play, particles.play,\n"
        "log) are written to standard error as they happen in headless runs (windowed: --verbose).\n"
        "\nThe window: the screen keeps its portrait 9:16 stage, centred, in a window of any shape;\n"
        "its size and place are kept in $XDG_STATE_HOME/sooth/window. Keys: Tab and Shift+Tab (or\n"
        "the arrow keys) move a gold focus ring through the buttons; Enter (keypad Enter, a\n"
        "gamepad's A) presses the focused button, else touches the stage's centre, Space too on\n"
        "the Ball screen (on the Story screen Space is its own); Escape, Ctrl+Q or Ctrl+W leave as the screen's Back key does;\n"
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
    auto given = [&](const char* name) { return cli.count(name) > 0; };
    if (!o.headless)
        for (const char* flag : {"--frames", "--fps", "--today", "--seed", "--input", "--dump", "--screenshot", "--ad-ready-at"})
            if (given(flag)) throw std::invalid_argument(std::string(flag) + " needs --headless");
    if (o.headless)
        for (const char* flag : {"--display-rate", "--verbose"})
            if (given(flag)) throw std::invalid_argument(std::string(flag) + " is for the window, not --headless");
    if (given("--display-rate")) {
        std::optional<double> rate = DecimalNumber(displayRate);
        if (!rate)
            throw std::invalid_argument("--display-rate " + shown(displayRate) + ": expected a number of Hz in decimal digits, as 60 or 59.94");
        o.displayRate = *rate;
        if (!(o.displayRate >= 10 && o.displayRate <= 1000))
            throw std::invalid_argument("--display-rate " + shown(displayRate) + ": must be 10 to 1000 Hz");
    }
    if (given("--lang")) o.lang = CheckedLanguage(lang);
    std::optional<double> frameCount = numberFlag(frames, false);
    if (!frameCount) throw std::invalid_argument("--frames " + shown(frames) + ": expected a whole number in decimal digits");
    if (!(*frameCount >= 0 && *frameCount <= INT_MAX))
        throw std::invalid_argument("--frames " + shown(frames) + ": must be 0 or more, at most " + std::to_string(INT_MAX));
    o.frames = int(*frameCount);
    if (given("--fps")) {
        std::optional<double> rate = numberFlag(fps, true);
        if (!rate) throw std::invalid_argument("--fps " + shown(fps) + ": expected a number in decimal digits, as 30 or 59.94");
        o.fps = *rate;
        if (!(o.fps > 0 && o.fps <= 1000)) throw std::invalid_argument("--fps " + shown(fps) + ": must be above 0 and at most 1000");
        o.fpsGiven = true;
    }
    if (given("--today")) o.today = CheckedToday(today);
    if (given("--seed")) {
        std::uint64_t value = 0;
        auto [end, ec] = std::from_chars(seed.data(), seed.data() + seed.size(), value);
        if (seed.empty() || ec != std::errc() || end != seed.data() + seed.size())
            throw std::invalid_argument("--seed " + shown(seed) + ": expected a whole number from 0 to 18446744073709551615");
        o.seed = value;
    }
    for (auto& d : dumps) o.dumps.push_back(frameAndFile("--dump", d));
    for (auto& s : shots) o.screenshots.push_back(frameAndFile("--screenshot", s));
    for (auto* list : {&o.dumps, &o.screenshots})
        for (auto& [frame, file] : *list)
            if (frame >= o.frames)
                throw std::invalid_argument("frame " + std::to_string(frame) + " of " + shown(file) + " is not run (--frames " + std::to_string(o.frames) + ")");
    if (given("--ad-ready-at")) {
        if (adReady == "never") {
            o.adNever = true;
        } else {
            o.adReadyAt = DecimalNumber(adReady);
            if (!o.adReadyAt) throw std::invalid_argument("--ad-ready-at " + shown(adReady) + ": expected seconds (0 or more, in decimal digits) or never");
        }
    }
    if (given("--size")) {
        std::smatch m;
        static const std::regex pattern(R"((\d{1,5})x(\d{1,5}))");
        if (!std::regex_match(size, m, pattern)) throw std::invalid_argument("--size " + shown(size) + ": expected WxH, as 1080x1920");
        o.width = std::stoi(m[1]);
        o.height = std::stoi(m[2]);
        if (o.width < 16 || o.height < 16 || o.width > 8192 || o.height > 8192)
            throw std::invalid_argument("--size " + shown(size) + ": each side must be 16 to 8192 pixels");
        o.sizeGiven = true;
    }
    return o;
}
