#pragma once
// Debug-log lines of the data layer (rejected file values and the like).
// Each line goes to the debug log; the last lines are also kept in memory so
// that tests can see what a loader rejected.
#include <string>
#include <vector>

void dataLog(const std::string& line);
const std::vector<std::string>& dataLogLines();
void clearDataLogLines();
