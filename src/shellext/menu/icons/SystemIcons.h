#pragma once

#include "shellext/menu/icons/Imaging.h"

#include <string>

namespace quarn
{

// The shell's icon for a file of that name, which need not exist, or for a folder: 256 pixels when
// `large`, otherwise of the system's small size. Null when the shell gives none.
BitmapPtr GetSystemTypeIcon(const std::wstring& name, bool large, bool isFolder);

} // namespace quarn
