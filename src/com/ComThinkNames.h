#pragma once
// The texts of the think vocabulary, as the think traces and the on-screen
// think information show them ("02:勢力拡大").
#include <string>

std::string thinkTypeName(int code);
std::string comCommandName(int code);
std::string compSignName(int code);
std::string conditionItemName(int code);
