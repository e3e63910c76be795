#pragma once

class QWidget;

// With the logging category "skirmora.startup" on, prints the wall-clock
// time, in milliseconds since the epoch, at which the window was first
// exposed on the screen and at which it had drawn its first frame: a
// launcher that noted the time it started the program reads the start-up
// times from them. Costs nothing when the category is off.
void stampFirstFrame(QWidget &window);

// With the same category on, prints the time at which start-up reached the
// named point, in the same unit: where the time before the first frame goes.
void stampStartup(const char *point);
