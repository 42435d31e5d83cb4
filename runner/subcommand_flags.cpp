#include "subcommand_flags.h"

#include <cstdio>
#include <sstream>
#include <utility>
#include <vector>

#include "day_view.h"
#include "flag_values.h"
#include "paths.h"
#include "report.h"

namespace runner {

namespace {

constexpr std::size_t kHelpWidth = 80;  // columns of a terminal nobody widened
constexpr std::size_t kFlagColumn = 31;

// Words of text in lines of at most width columns (counted in bytes: the help is ASCII).
std::string wrapped(const std::string& text, std::size_t width) {
    std::string out, line;
    std::istringstream words(text);
    for (std::string word; words >> word;) {
        if (!line.empty() && line.size() + 1 + word.size() > width) {
            out += line + "\n";
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
    }
    return out + line;
}

// Each flag and its description on the flag's line, the description wrapped in its column; the
// left column shows the flag's value and whether it repeats, not CLI11's "Needs:" and
// "Excludes:", which the descriptions say. The usage may go on with more lines.
class HelpFormatter : public CLI::Formatter {
public:
    explicit HelpFormatter(std::string usageTail) : usageTail_(std::move(usageTail)) { column_width(kFlagColumn); }
    std::string make_option_opts(const CLI::Option* opt) const override {
        if (opt->get_type_size() == 0) return "";
        std::string opts = " " + get_label(opt->get_type_name());
        if (opt->get_expected_max() == CLI::detail::expected_max_vector_size) opts += " ...";
        return opts;
    }
    std::string make_option_desc(const CLI::Option* opt) const override {
        return wrapped(opt->get_description(), kHelpWidth - kFlagColumn);
    }
    std::string make_usage(const CLI::App* app, std::string name) const override {
        return CLI::Formatter::make_usage(app, std::move(name)) + usageTail_ + "\n";
    }
    // One blank line between groups: CLI11 puts one before each group and one between them.
    std::string make_group(std::string group, bool isPositional, std::vector<const CLI::Option*> opts) const override {
        std::string out = group + ":\n";
        for (const CLI::Option* opt : opts) out += make_option(opt, isPositional);
        return out;
    }

private:
    std::string usageTail_;
};
}  // namespace

void useHelpLayout(CLI::App& cli, const std::string& usageTail) {
    cli.formatter(std::make_shared<HelpFormatter>(usageTail));
    cli.get_help_ptr()->description(kHelpDescription);
}

std::optional<int> parseSubcommandFlags(CLI::App& cli, int argc, char** argv) {
    useHelpLayout(cli);
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::fputs(cli.help().c_str(), stdout);
        return 0;
    } catch (const CLI::ParseError& e) {
        return fail(e.what());
    }
    return std::nullopt;
}

void addDayRequestFlags(CLI::App& cli, DayRequest& request) {
    cli.add_option("--scene", request.scene,
                   "Screen whose record and draw to use: " + screenChoice(dataRootBesideExecutable()) +
                       " (default from the settings)")
        ->type_name("NAME");
    cli.add_option("--lang", request.lang, "Device language code, exactly as given (default: the desktop's)")
        ->type_name("CODE")
        ->check(languageCode());
    cli.add_option("--prefs", request.prefs, "Preference store file")->type_name("FILE");
    cli.add_option("--config", request.config, "Settings file")->type_name("FILE");
    addReadFlag<platform::Date>(
        cli, "--today", realDate(), [&request](platform::Date date) { request.today = date; },
        "The local date (default: today)")
        ->type_name("YYYY-MM-DD");
}

}  // namespace runner
