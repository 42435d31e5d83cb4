// Processor time while a screen shows its revealed prediction: a window of 540x960 drawing at
// 60 frames a second in real time, with frames that change nothing left undrawn, and again with
// every frame drawn, in cores used (processor seconds, every thread, per second of wall time);
// and the same window minimised, and unfocused, by the window events a window manager sends.
#pragma once

#include "figures.h"
#include "stats.h"

namespace bench {

void idleCpu(Table& table, Figures& figures);

}  // namespace bench
