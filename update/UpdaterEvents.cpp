#include "update/TSUUpdater.h"

// Without a handler of its own the program's messages go to standard error;
// a desktop session passes that on to the user's journal or session log.
Q_LOGGING_CATEGORY(updaterEvents, "skirmora.update")
