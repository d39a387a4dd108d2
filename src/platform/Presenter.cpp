/*
 * Uploads the back buffer to a streaming texture and draws that texture through an SDL renderer.
 * present compares each frame with the copy kept in shown, narrows the change to one band of rows,
 * uploads that band and redraws the whole output. An empty shown means that nothing can be
 * compared, so invalidate and both size checks force a full upload just by clearing it.
 */
#include "platform/Presenter.h"

#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/BackBuffer.h"
#include "platform/Window.h"

namespace plat {

// Owns the renderer and the texture; the SDL window belongs to the Window given to create and is
// not destroyed here.
struct Presenter::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int texW = 0, texH = 0;
    // The frame last shown and the window output it was shown in; empty
    // when the next frame must be shown whole.
    std::vector<std::uint32_t> shown;
    int outW = 0, outH = 0;
};

std::unique_ptr<Presenter> Presenter::create(Window* window)
{
    if (!window || !window->sdlWindow()) return nullptr;
    // SDL reads these hints when it creates the renderer and the texture, so they must be set
    // before either exists.
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    SDL_Window* w = window->sdlWindow();
    SDL_Renderer* r = SDL_CreateRenderer(w, -1, 0);
    bool software = false;
    if (!r) {
        r = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
        software = true;
    }
    if (!r) return nullptr;
    SDL_RendererInfo info;
    // SDL's default choice can itself be a software renderer, so the flag is read back even when
    // the first attempt succeeded.
    if (SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE)) software = true;
    std::unique_ptr<Presenter> p(new Presenter);
    p->impl_ = new Impl;
    p->impl_->window = w;
    p->impl_->renderer = r;
    p->software_ = software;
    return p;
}

Presenter::~Presenter()
{
    if (!impl_) return;
    // The texture goes first: destroying the renderer also frees its textures, which would leave
    // this pointer dangling.
    if (impl_->texture) SDL_DestroyTexture(impl_->texture);
    if (impl_->renderer) SDL_DestroyRenderer(impl_->renderer);
    delete impl_;
}

void Presenter::invalidate()
{
    if (impl_) impl_->shown.clear();
}

bool Presenter::present(const BackBuffer& bb)
{
    Impl& m = *impl_;
    const int w = bb.width(), h = bb.height();
    if (!m.texture || m.texW != w || m.texH != h) {
        if (m.texture) SDL_DestroyTexture(m.texture);
        m.texture = SDL_CreateTexture(m.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
        m.texW = w;
        m.texH = h;
        // A new texture holds none of the old rows, so a partial upload would leave the others
        // undefined.
        m.shown.clear();
        if (!m.texture) return false;
    }
    int outW = 0, outH = 0, winW = 0, winH = 0;
    SDL_GetRendererOutputSize(m.renderer, &outW, &outH);
    SDL_GetWindowSize(m.window, &winW, &winH);
    if (outW != m.outW || outH != m.outH) m.shown.clear();

    // The rows that differ from the frame shown: none, some, or all of them.
    const std::size_t rowBytes = static_cast<std::size_t>(w) * 4;
    int first = 0, last = h - 1;
    if (!m.shown.empty()) {
        const std::uint32_t* old = m.shown.data();
        const std::uint32_t* now = bb.pixels();
        auto same = [&](int y) {
            return std::memcmp(old + static_cast<std::size_t>(y) * w, now + static_cast<std::size_t>(y) * w,
                               rowBytes) == 0;
        };
        while (first < h && same(first)) ++first;
        // Stopping here also guarantees a differing row for the scan from the bottom. If only rows
        // 100 and 103 changed, first is 100, last is 103 and four rows are uploaded.
        if (first == h) return false;
        while (last > first && same(last)) --last;
    } else {
        m.shown.resize(static_cast<std::size_t>(w) * h);
    }
    const std::size_t offset = static_cast<std::size_t>(first) * w;
    std::memcpy(m.shown.data() + offset, bb.pixels() + offset, rowBytes * static_cast<std::size_t>(last - first + 1));
    const SDL_Rect rows{0, first, w, last - first + 1};
    SDL_UpdateTexture(m.texture, &rows, bb.pixels() + offset, w * 4);
    m.outW = outW;
    m.outH = outH;

    float density = (winW > 0 && outW > 0) ? float(outW) / float(winW) : 1.0f;
    scale_ = density;
    SDL_SetRenderDrawColor(m.renderer, 0, 0, 0, 255);
    // SDL does not promise to keep the output after a present, so it is cleared and the full
    // texture drawn even when one row changed.
    SDL_RenderClear(m.renderer);
    SDL_Rect dst{0, 0, static_cast<int>(w * density + 0.5f), static_cast<int>(h * density + 0.5f)};
    SDL_RenderCopy(m.renderer, m.texture, nullptr, &dst);
    SDL_RenderPresent(m.renderer);
    return true;
}

} // namespace plat
