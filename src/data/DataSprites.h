#pragma once
// Pictures held by the data objects are sprites of the drawing layer. The data
// layer makes and frees them only through these two hooks (by default a
// GSprite of the root), so tests can count and fake the loads; with no loader
// set, no picture is made.
class GSprite;

struct DataSpriteHooks {
    GSprite* (*load)(const char* pathSjis) = nullptr;
    void (*free)(GSprite* sprite) = nullptr;
};

extern DataSpriteHooks dataSpriteHooks;

inline GSprite* dataLoadSprite(const char* pathSjis)
{
    return dataSpriteHooks.load ? dataSpriteHooks.load(pathSjis) : nullptr;
}

// Frees a sprite and clears the pointer.
inline void dataFreeSprite(GSprite*& sprite)
{
    if (sprite && dataSpriteHooks.free) dataSpriteHooks.free(sprite);
    sprite = nullptr;
}
