// Lines libraries print on standard error themselves, taken into the program's own warnings.
#pragma once

namespace runner {

// Fontconfig warns of a LANG that is no language tag on its first look at the locale, copying
// the value raw (escape sequences, any length). That look is taken here, once, with its words
// caught and said again as escaped warnings of a bounded length; Fontconfig keeps the result.
void takeFontconfigLocaleWarnings();

}  // namespace runner
