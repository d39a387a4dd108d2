#include "data/DataSprites.h"

DataSpriteHooks dataSpriteHooks;
