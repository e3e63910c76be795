#pragma once

class QWidget;

// With the logging category "skirmora.startup" on, prints the wall-clock
// time, in milliseconds since the epoch, at which the window drew its first
// frame: a launcher that noted the time it started the program reads the
// start-up time from it. Costs nothing when the category is off.
void stampFirstFrame(QWidget &window);
