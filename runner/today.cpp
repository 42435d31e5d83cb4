// Runs a screen's start-up headless and prints the three texts it shows: date line, sentence,
// come-back line. The start-up is the screen's own, so the record and the draw are the same.
#include "today.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <tuple>

#include "day_view.h"
#include "flag_values.h"
#include "output_files.h"
#include "paths.h"
#include "platform/errors.h"
#include "platform/fields.h"
#include "report.h"
#include "subcommand_flags.h"

namespace runner {

using namespace platform;

// Work runs from the cheapest check to the output: flags, the card's place, the day, the card,
// then the texts. LoadError and std::invalid_argument end here with status 2; other exceptions
// pass to the caller.
int runToday(int argc, char** argv, const std::function<std::string()>& preferredLocale, const CaptureAt& captureAt) {
    CLI::App cli{"Print the day's prediction: the same one the window shows today.", "sooth today"};
    DayRequest request;
    std::string card;
    // These stand when --size is not given. The flag's callback holds them by reference and sets
    // both at once.
    int width = kCardWidth, height = kCardHeight;
    bool json = false;
    addDayRequestFlags(cli, request);
    cli.add_flag("--json", json, "Print {\"date\", \"prediction\", \"tomorrow\"} as one JSON object");
    auto* cardOption =
        cli.add_option("--card", card, "Also write FILE.png, a picture of the day to share")->type_name("FILE.png");
    // needs(cardOption) makes --size without --card a parse error, so it ends with status 2 before
    // a day is read.
    addReadFlag<std::pair<int, int>>(
        cli, "--size", pixelSize("1080x1350"), [&](std::pair<int, int> size) { std::tie(width, height) = size; },
        "With --card: the picture's size in pixels (default 1080x1350; 1080x1080 square, 1080x1920 tall)")
        ->type_name("WxH")
        ->needs(cardOption);
    cli.footer(
        "Exit status: 0 when printed (and the card written); 1 for a fault that is not\n"
        "the input's; 2 for bad arguments or settings. Each fault is one line on\n"
        "standard error.\n");
    // A status here means the run is over: 0 after the help, 2 after a bad flag.
    if (std::optional<int> status = parseSubcommandFlags(cli, argc, argv)) return *status;
    try {
        // Standard output carries the day's texts; the card's place is checked before the store opens.
        if (card == "-") throw std::invalid_argument("--card -: standard output carries the day's texts; name a file");
        // The store's files, found from the same --prefs value the day is read with, are handed
        // over as ones the card may not replace.
        if (!card.empty()) checkOutputFile(card, storeFiles(prefsPath(request.prefs)));
        DayTexts day = readDay(request, preferredLocale);
        // The card is written before anything is printed, so when it throws, standard output stays
        // empty.
        if (!card.empty()) writeDayCard(request, day, preferredLocale, captureAt, {width, height}, card);
        if (json) {
            // An indent of -1 keeps the object on one line. With the replace handler, bytes that
            // are not UTF-8 become U+FFFD; the default handler would throw an error that neither
            // catch below takes.
            std::printf("%s\n", Json{{"date", day.date}, {"prediction", day.prediction}, {"tomorrow", day.tomorrow}}
                                    .dump(-1, ' ', false, Json::error_handler_t::replace)
                                    .c_str());
        } else {
            std::printf("%s\n%s\n%s\n", day.date.c_str(), day.prediction.c_str(), day.tomorrow.c_str());
        }
        return 0;
    } catch (const LoadError& e) {
        return fail(e.what());
    } catch (const std::invalid_argument& e) {
        return fail(e.what());
    }
}

}  // namespace runner
