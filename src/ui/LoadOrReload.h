#pragma once
// Pictures that a scene or window keeps from one use to the next.
class GSprite;

// Creates the picture from the file (the root's, usage 0, managed pool) when
// it is missing, else loads the file again into the same picture.
void loadOrReload(GSprite*& sprite, const char* file);
