#pragma once
// The texts of the main map's help bar, by command group, sub-command and kind.

// Fills the three lines (null where a line is empty); false when the
// combination has no text.
bool commandHelpLines(int group, int subCommand, int kind, const char* lines[3]);
