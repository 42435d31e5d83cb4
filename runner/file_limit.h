// The number of files a run may open: raised to what a run needs where the hard limit allows,
// refused in one line where it does not, so that running out is never mistaken for bad input.
#pragma once

namespace runner {

// Throws platform::MachineError ("too many open files: ...") when the limit stays too low.
void ensureOpenFileLimit();

}  // namespace runner
