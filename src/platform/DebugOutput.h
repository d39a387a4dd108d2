#pragma once
// The debugger output of the original platform: a CP932 line to standard error.
namespace plat {
void debugOutput(const char* sjis);
}
