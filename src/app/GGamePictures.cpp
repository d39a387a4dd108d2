// The root's shared pictures, the emblem and the fade texture.
#include "app/GGame.h"
#include "gfx/GGraphics.h"
#include "gfx/GSprite.h"

// The list is built on the first call only. A later call finds it filled and loads just the
// pictures whose sprite is null.
void GGame::loadSharedPictures()
{
    std::vector<std::string> names = sharedPictureNames();
    if (sharedPictures.empty()) {
        for (std::string& name : names) sharedPictures.push_back({std::move(name), nullptr});
    }
    // The emblem, the last, is loaded after the talk service.
    for (std::size_t i = 0; i + 1 < sharedPictures.size(); ++i) loadPicture(sharedPictures[i]);
}

void GGame::loadPicture(SharedPicture& pic)
{
    // A loaded picture is kept, so replacing one takes a deletePicture first.
    if (!pic.sprite) pic.sprite = new GSprite(this, pic.name.c_str(), GUSAGE_NONE, GPOOL_MANAGED);
}

void GGame::deletePicture(GSprite*& sprite)
{
    // The pointer is taken by reference, so the null below lands in the caller's own variable and
    // loadPicture will load again.
    delete sprite;
    sprite = nullptr;
}

void GGame::loadGeneEmblem()
{
    for (SharedPicture& pic : sharedPictures) {
        if (pic.name == kGeneEmblemName) {
            // Without this loadPicture would see a sprite already set and keep the old emblem.
            deletePicture(pic.sprite);
            loadPicture(pic);
        }
    }
}

void GGame::makeFadeTexture()
{
    // An existing texture is reused and only filled again.
    if (!fadeTexture) {
        if (!graphics || !graphics->createTexture(4, 4, &fadeTexture, GFMT_A8R8G8B8, GUSAGE_NONE, GPOOL_MANAGED))
            return;
    }
    int pitch = 0;
    std::uint32_t* bits = fadeTexture->lock(pitch);
    if (!bits) return;
    auto* row = reinterpret_cast<std::uint8_t*>(bits);
    // Rows advance by pitch, counted in bytes, which may exceed the 16 bytes that four pixels
    // take.
    for (int y = 0; y < 4; ++y, row += pitch) {
        auto* px = reinterpret_cast<std::uint32_t*>(row);
        for (int x = 0; x < 4; ++x) px[x] = 0xFF000000u;
    }
    fadeTexture->unlock();
}

void GGame::releaseFadeTexture() { GGraphics::releaseTexture(fadeTexture); }
