// Reading the date-line sections of a language file.
#include "common/date_lines.h"

#include "common/language_files.h"

namespace app {

RepeatViewLine readRepeatView(const LanguageSection& section) {
    return {section.text("prefix"), section.text("suffix")};
}

FirstViewLines readFirstView(const LanguageSection& section, CatalogueMap& catalogues) {
    FirstViewLines lines;
    lines.catalogue = catalogues.load(section);
    lines.prefix = section.text("prefix");
    lines.suffix = section.text("suffix");
    lines.comeBack = section.text("come_back");
    return lines;
}

}  // namespace app
