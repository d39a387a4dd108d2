#pragma once
// System message boxes drawn in a small window of our own with the game's
// Japanese font (SDL's own box draws with core X fonts and may show blanks).
namespace plat {
// Makes showMessageBox use it; idempotent. Call once the video system may be used.
void installMessageBoxDrawer();
} // namespace plat
