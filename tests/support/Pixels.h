#pragma once

#include "support/Require.h"

#include <vector>

namespace quarn::test
{

// The colours of a bitmap or icon as 0xAARRGGBB, with rows from the top.
struct Pixels
{
    explicit Pixels(HBITMAP bitmap) { Read(bitmap); }
    explicit Pixels(HICON icon);

    uint32_t At(int x, int y) const { return colours.at(static_cast<size_t>(y * width + x)); }
    bool operator==(const Pixels&) const = default;

    int width = 0;
    int height = 0;
    std::vector<uint32_t> colours;

private:
    void Read(HBITMAP bitmap);
};

} // namespace quarn::test
