#pragma once

#include "app/App.h"
#include "support/AppProbe.h"

// Changes the program's preferences the way its own parts do: on a copy of
// the whole value, handed back in one change.
template <typename Edit> void editSettings(App &app, Edit edit) {
  Settings next = app.settings();
  edit(next);
  probe(app).preferences().change(next);
}
