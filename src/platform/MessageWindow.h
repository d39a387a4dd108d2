#pragma once
// The system message box drawn in a small window of our own with the game's
// Japanese font (SDL's own box may draw Japanese as blanks): the text, an OK
// button, and a wait until OK, Enter, Space, Escape, the close box or a
// termination signal. The one box of the program, before the game's window
// exists and after.
#include <string>

namespace plat {

class Window;

// False when the box could not be made (no font, no window, no renderer).
bool showMessageWindow(Window* owner, const std::string& textUtf8, const std::string& captionUtf8);
// True while a box waits: it is modal, so what the other windows receive
// meanwhile is not theirs.
bool messageWindowWaiting();

} // namespace plat
