#pragma once

#include "core/UniqueResource.h"

#include <array>

namespace quarn
{

enum class MenuPicture : int32_t
{
    Quarn = 0,
    Remove = 1,
    Destroy = 2,
    Stop = 3,
};

// By MenuPicture; null where none could be made.
using MenuBitmaps = std::array<UniqueBitmap, 4>;

// Bitmaps of the size of a menu's check mark, from the icon files beside the DLL where there are any and
// from its resources otherwise. Needs a living GdiplusUser.
MenuBitmaps MakeMenuBitmaps();

} // namespace quarn
