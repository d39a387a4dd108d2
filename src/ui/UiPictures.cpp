/*
 * Holds one process-wide picture set, built on the first call.
 */
#include "ui/UiPictures.h"

UiPictures& uiPictures()
{
    static UiPictures pictures;
    return pictures;
}
