// What main() does to the process before the program runs, so that faults of the machine or of
// a library are never mistaken for bad input or left unescaped on the terminal.
#pragma once

namespace runner {

// The number of files a run may open: raised to what a run needs where the hard limit allows.
// Throws platform::MachineError ("too many open files: ...") when the limit stays too low.
void ensureOpenFileLimit();

// Fontconfig warns of a LANG that is no language tag on its first look at the locale, copying
// the value raw (escape sequences, any length). That look is taken here, once, with its words
// caught and said again as escaped warnings of a bounded length; Fontconfig keeps the result.
void takeFontconfigLocaleWarnings();

}  // namespace runner
