// The cases that no icon of the system leads to.
#include "shellext/menu/icons/Imaging.h"
#include "shellext/base/DllHooks.h"
#include "shellext/menu/icons/GdiplusUser.h"
#include "support/Pixels.h"
#include "support/Substitute.h"

#include <gtest/gtest.h>

// The imaging code logs, and this program never starts its log.
const wchar_t quarn::LogFileName[] = L"";

namespace quarn::test
{
using namespace Gdiplus::DllExports;

class Imaging : public testing::Test
{
protected:
    using Colours = std::vector<uint32_t>;

    static Colours ColoursOf(Gdiplus::Bitmap* bitmap) { return Pixels{BitmapToIcon(bitmap).get()}.colours; }

    const GdiplusUser gdiplus;
};

TEST_F(Imaging, FollowsAPaddedOrBottomUpStride)
{
    constexpr uint32_t Padding = 0xFFFF00FF;
    uint32_t rows[] = {0xFF000000, 0x80FEFF80, Padding, 0x00000000, 0xFF040404, Padding};
    Gdiplus::Bitmap padded{2, 2, 12, PixelFormat32bppARGB, reinterpret_cast<BYTE*>(rows)};
    Gdiplus::Bitmap bottomUp{2, 2, -12, PixelFormat32bppARGB, reinterpret_cast<BYTE*>(rows + 3)};

    FadeTowardsWhite(&padded);
    EXPECT_EQ(ColoursOf(&padded), (Colours{0xFFBFBFBF, 0x80FEFFDF, 0x00BFBFBF, 0xFFC0C0C0}));
    EXPECT_EQ(ColoursOf(&bottomUp), (Colours{0x00BFBFBF, 0xFFC0C0C0, 0xFFBFBFBF, 0x80FEFFDF}));
    EXPECT_EQ(rows[2], Padding);
}

TEST_F(Imaging, AnotherPixelFormatGivesAWhiteIconWithADefinedMask)
{
    const auto spy = SUBSTITUTE(nullptr, CreateBitmap,
                                [](auto real, int w, int h, UINT planes, UINT depth, const void* bits) {
                                    EXPECT_TRUE(bits && *static_cast<const uint32_t*>(bits) == 0);
                                    return real(w, h, planes, depth, bits);
                                });
    EXPECT_EQ(ColoursOf(NewBitmap(2, 2, PixelFormat24bppRGB).get()), Colours(4, 0xFFFFFFFF));
}

TEST_F(Imaging, ReadsAnIconsPixelsOnlyWhileTheyAreLocked)
{
    uint32_t colours[] = {0xFF102030, 0x00000000};
    Gdiplus::Bitmap bitmap{2, 1, 8, PixelFormat32bppARGB, reinterpret_cast<BYTE*>(colours)};
    const UniqueIcon icon = BitmapToIcon(&bitmap);

    BitmapPtr converted;
    {
        const auto spoil =
            SUBSTITUTE(nullptr, GdipBitmapUnlockBits, [](auto real, auto* locked, Gdiplus::BitmapData* data) {
                std::fill_n(static_cast<uint32_t*>(data->Scan0), data->Width, 0xFFFF00FF);
                return real(locked, data);
            });
        converted = IconToBitmap(icon.get());
    }
    EXPECT_EQ(ColoursOf(converted.get()), Colours(colours, colours + 2));
}

TEST_F(Imaging, AnIconWithoutAlphaTakesItsShapeFromItsMask)
{
    const uint32_t colours[] = {0x00102030, 0x00000000};
    const BYTE mask[] = {0x40, 0};
    const UniqueIcon icon{CreateIcon(nullptr, 2, 1, 1, 32, mask, reinterpret_cast<const BYTE*>(colours))};
    EXPECT_EQ(ColoursOf(IconToBitmap(icon.get()).get()), (Colours{0xFF102030, 0}));

    const UniqueIcon monochrome{CreateIcon(nullptr, 2, 1, 1, 1, mask, mask)};
    EXPECT_EQ(IconToBitmap(monochrome.get()), nullptr);
}

// At 20 pixels the x87 unit would make the disc 13 wide.
TEST_F(Imaging, TheCircleHasTheSameMeasuresOnBothArchitectures)
{
    std::vector<int> measures;
    const auto record = [&](auto, auto, auto, int x, int, int size, int) {
        measures.insert(measures.end(), {x, size});
        return Gdiplus::Ok;
    };
    const auto disc = SUBSTITUTE(nullptr, GdipFillEllipseI, record);
    const auto ring = SUBSTITUTE(nullptr, GdipDrawEllipseI, record);

    for (const int size : {16, 20, 256})
        DrawProgressCircle(NewBitmap(size, size).get(), 50);
    DrawProgressCircle(NewBitmap(16, 16).get(), -5);
    EXPECT_EQ(measures, (std::vector{2, 11, 3, 8, 2, 14, 4, 11, 35, 179, 53, 143}));
}

} // namespace quarn::test
