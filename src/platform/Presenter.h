#pragma once
// Shows the back buffer in the game's window: one streaming texture updated
// per frame, the renderer SDL picks by default with the software renderer as
// the fallback (acceleration is never required), no vsync (a blocking present
// would break the frame pacing). The buffer lies at the window's top-left
// corner, scaled by the window's pixel density; the rest stays black.
//
// A frame equal to the last one shown is not shown again (an idle screen then
// costs a comparison, not an upload and a present), and only the rows that
// changed are uploaded. After invalidate(), a new buffer size or a new window
// size the whole frame is shown.
#include <memory>

namespace plat {

class Window;
class BackBuffer;

class Presenter {
public:
    // nullptr when the window has no renderer at all (the game then draws
    // into its back buffer and presents nothing).
    static std::unique_ptr<Presenter> create(Window* window);
    ~Presenter();

    // True when the frame was shown, false when it equals the last one shown.
    bool present(const BackBuffer& bb);
    // The window's contents were lost (uncovered, restored): show the next frame whole.
    void invalidate();
    // Window points per back-buffer pixel (high-DPI windows); 1 otherwise.
    float pixelScale() const { return scale_; }
    bool software() const { return software_; }

private:
    Presenter() = default;
    struct Impl;
    Impl* impl_ = nullptr;
    float scale_ = 1.0f;
    bool software_ = false;
};

} // namespace plat
