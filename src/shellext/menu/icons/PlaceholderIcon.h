// Composes placeholder icons from a process-wide cache of faded type icons and progress circles.
#pragma once

#include "core/UniqueResource.h"

#include <string>

namespace quarn
{

// `name` is the path of the real file or folder, without the placeholder's extension. Null on failure.
// Needs a living GdiplusUser.
UniqueIcon ComposePlaceholderIcon(std::wstring name, bool isFolder, int percent, bool large);

// Whoever composed an icon calls this before giving up GDI+, which no cached bitmap may outlive.
void ClearIconCache() noexcept;

} // namespace quarn
