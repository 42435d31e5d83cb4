/*
 * Gives the command lines a shared help layout and a shared way to end on help or a bad flag.
 * Flags are registered first, bound to the caller's variables; parsing then fills those variables
 * in place. The request passed to AddDayRequestFlags must therefore stay alive until the parse is
 * over.
 */
#include "subcommand_flags.h"

#include <cstdio>

#include "day_view.h"
#include "flag_values.h"
#include "paths.h"
#include "report.h"

namespace {
// The annotation pushed the description onto a line of its own.
class HelpFormatter : public CLI::Formatter {
public:
    std::string make_option_opts(const CLI::Option* opt) const override {
        // Type size 0 marks a flag that takes no value, so there is nothing to show.
        if (opt->get_type_size() == 0) return "";
        std::string opts = " " + get_label(opt->get_type_name());
        if (opt->get_expected_max() == CLI::detail::expected_max_vector_size) opts += " ...";
        return opts;
    }
};
}  // namespace

void UseHelpLayout(CLI::App& cli) { cli.formatter(std::make_shared<HelpFormatter>()); }

std::optional<int> ParseSubcommandFlags(CLI::App& cli, int argc, char** argv) {
    UseHelpLayout(cli);
    // CallForHelp derives from ParseError, so it must be caught first, or --help would end as a
    // bad flag with status 2.
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::fputs(cli.help().c_str(), stdout);
        return 0;
    } catch (const CLI::ParseError& e) {
        return Fail(e.what());
    }
    return std::nullopt;
}

void AddDayRequestFlags(CLI::App& cli, DayRequest& request) {
    cli.add_option("--scene", request.scene,
                   "Screen whose record and draw to use: " + ScreenChoice(DataRootBesideExecutable()) +
                       " (default from the settings)");
    cli.add_option("--lang", request.lang, "Device language code, exactly as given (default: the desktop's)")
        ->check(LanguageCode());
    cli.add_option("--prefs", request.prefs, "Preference store file");
    cli.add_option("--config", request.config, "Settings file");
    cli.add_option_function<std::string>(
           "--today", [&request](const std::string& date) { request.today = platform::Date::parseIso(date); },
           "The local date, YYYY-MM-DD (default: today)")
        ->check(RealDate());
}
