#pragma once
// UTF-8 source text to the game's CP932 bytes, by the same table the "..."_sj
// literals use, so the data set and the program agree on every code.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace datagen {

// The CP932 bytes of utf8; nothing when a character has no CP932 code or the
// text is not well-formed UTF-8.
std::optional<std::string> toCp932(std::string_view utf8);

} // namespace datagen
