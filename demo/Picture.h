#pragma once

#include "support/Pixels.h"

#include <optional>
#include <string>

namespace quarn::test
{

struct Tile
{
    std::wstring name;
    std::wstring remark;
    Pixels icon;
    std::optional<Pixels> overlay;
    bool selected;
};

inline constexpr int OverlaySize = 48;

// Shows the tiles in a window, opens the menu beside them and saves what the screen shows as a PNG.
void TakePicture(const std::vector<Tile>& tiles, HMENU menu, const std::wstring& path);

} // namespace quarn::test
