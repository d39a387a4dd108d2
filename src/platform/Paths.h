#pragma once
// Game paths are CP932 strings with '\' separators ("DAT\SCEN_01\Country_01.dat").
// nativePath turns one into a UTF-8 path for the system: CP932 -> UTF-8, then
// single-byte '\' -> '/' (a 0x5C trail byte of a double-byte character is
// never a separator), then each component looked up case-insensitively when
// the exact name is missing. Only hits are cached, never misses: saves, logs
// and exports appear at run time.
#include <string>
#include <string_view>

namespace plat {

std::string nativePath(std::string_view gamePath);

// The user's documents folder as a CP932 game path: XDG_DOCUMENTS_DIR from
// user-dirs.dirs, else $HOME/Documents; created when missing. When the native
// path cannot be written in CP932, a CP932-safe stand-in is returned that
// nativePath expands back. Empty on failure (no home, or creation failed).
std::string documentsDir();
// The folder of the running program, as a CP932 game path.
std::string programDir();
// The current folder, as a CP932 game path.
std::string currentDir();

// Forgets the cached lookups (tests that rename folders).
void clearPathCache();

} // namespace plat
