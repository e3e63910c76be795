#pragma once

class QTextStream;

// The update check's line pair in the preferences file: the key line
// "CheckAtStart", then "true" or "false".

// Reads the pair from the open text input. The value is True only for the
// text "true", whatever its letter case. Returns false, leaving the setting as
// it was, when the input ends before both lines were read.
bool ReadCheckAtStart(QTextStream &input, bool &checkAtStart);

// Writes the pair, one line each.
void WriteCheckAtStart(QTextStream &output, bool checkAtStart);
