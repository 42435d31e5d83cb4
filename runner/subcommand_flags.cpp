#include "subcommand_flags.h"

#include <cstdio>

#include "report.h"

std::optional<int> ParseSubcommandFlags(CLI::App& cli, int argc, char** argv) {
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
