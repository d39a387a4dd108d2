#pragma once
// The private-profile integer reader ("[Section]" / "key=value" text files):
// section and key are matched case-insensitively, the value is trimmed, may
// carry a sign and is read up to its first non-digit; a missing file, section
// or key, or an empty value, gives the default.
#include <string_view>

namespace plat {

int getProfileInt(std::string_view section, std::string_view key, int defaultValue, std::string_view gamePath);
// The same over the file's bytes (the test and fuzz entry).
int getProfileIntFromText(std::string_view section, std::string_view key, int defaultValue, std::string_view text);

} // namespace plat
