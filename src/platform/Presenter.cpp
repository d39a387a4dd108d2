#include "platform/Presenter.h"

#include <SDL.h>

#include "platform/BackBuffer.h"
#include "platform/Window.h"

namespace plat {

struct Presenter::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int texW = 0, texH = 0;
};

std::unique_ptr<Presenter> Presenter::create(Window* window)
{
    if (!window || !window->sdlWindow()) return nullptr;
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
    if (impl_->texture) SDL_DestroyTexture(impl_->texture);
    if (impl_->renderer) SDL_DestroyRenderer(impl_->renderer);
    delete impl_;
}

void Presenter::present(const BackBuffer& bb)
{
    Impl& m = *impl_;
    if (!m.texture || m.texW != bb.width() || m.texH != bb.height()) {
        if (m.texture) SDL_DestroyTexture(m.texture);
        m.texture = SDL_CreateTexture(m.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, bb.width(),
                                      bb.height());
        m.texW = bb.width();
        m.texH = bb.height();
        if (!m.texture) return;
    }
    SDL_UpdateTexture(m.texture, nullptr, bb.pixels(), bb.width() * 4);
    int outW = 0, outH = 0, winW = 0, winH = 0;
    SDL_GetRendererOutputSize(m.renderer, &outW, &outH);
    SDL_GetWindowSize(m.window, &winW, &winH);
    float density = (winW > 0 && outW > 0) ? float(outW) / float(winW) : 1.0f;
    scale_ = density;
    SDL_SetRenderDrawColor(m.renderer, 0, 0, 0, 255);
    SDL_RenderClear(m.renderer);
    SDL_Rect dst{0, 0, static_cast<int>(bb.width() * density + 0.5f), static_cast<int>(bb.height() * density + 0.5f)};
    SDL_RenderCopy(m.renderer, m.texture, nullptr, &dst);
    SDL_RenderPresent(m.renderer);
}

} // namespace plat
