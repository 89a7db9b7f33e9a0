/*
 * Converts icons to GDI+ bitmaps and back, and scales, fades and draws on such bitmaps. Direct
 * pixel access goes through PixelLock, which unlocks in its destructor, and new bitmaps pass
 * through Adopt, which turns a failed construction into null. IconToBitmap takes the shape from
 * the alpha channel or else from the mask; BitmapToIcon builds a colour plane and a mask plane.
 * GDI+ must be running throughout.
 */
#include "shellext/menu/icons/Imaging.h"

#include "shellext/base/Logger.h"

#include <algorithm>
#include <span>
#include <vector>

namespace quarn
{
namespace
{

using Gdiplus::Bitmap;

struct Pixel
{
    // The order in memory of a little-endian ARGB value: 0xFF00C3FF is stored as FF, C3, 00, FF.
    // Another order would swap the channels of each locked row.
    uint8_t blue, green, red, alpha;
};

int WidthOf(Bitmap& bitmap)
{
    return static_cast<int>(bitmap.GetWidth());
}

int HeightOf(Bitmap& bitmap)
{
    return static_cast<int>(bitmap.GetHeight());
}

// GDI+ reports a failed construction in the object.
BitmapPtr Adopt(Bitmap* created)
{
    BitmapPtr bitmap{created};
    return bitmap && bitmap->GetLastStatus() == Gdiplus::Ok ? std::move(bitmap) : nullptr;
}

// The pixels of a whole bitmap, valid while this lives.
class PixelLock
{
public:
    PixelLock(Bitmap& bitmap, UINT mode, Gdiplus::PixelFormat format) : bitmap(bitmap)
    {
        const Gdiplus::Rect whole{0, 0, WidthOf(bitmap), HeightOf(bitmap)};
        locked = bitmap.LockBits(&whole, mode, format, &data) == Gdiplus::Ok;
    }

    PixelLock(const PixelLock&) = delete;
    PixelLock& operator=(const PixelLock&) = delete;

    // When the requested format differs from the bitmap's own, GDI+ works on a converted copy, and
    // it is the unlocking that writes changes back.
    ~PixelLock()
    {
        if (locked)
            bitmap.UnlockBits(&data);
    }

    explicit operator bool() const { return locked; }

    // For the 32-bit formats. Rows may be padded, and lie bottom-up when the stride is negative.
    std::span<Pixel> Row(int y) const
    {
        // The stride counts bytes, so it is applied before the cast to Pixel. With a stride of 12,
        // row 2 starts 24 bytes after Scan0; with -12, 24 bytes before it. The span ends at the
        // width and leaves out padding.
        return {reinterpret_cast<Pixel*>(static_cast<BYTE*>(data.Scan0) + ptrdiff_t{y} * data.Stride),
                data.Width};
    }

    Gdiplus::BitmapData data{};

private:
    Bitmap& bitmap;
    bool locked;
};

// GDI+ takes the fourth byte of a colour plane for padding; a second view of its bits takes it for alpha.
BitmapPtr CopyWithAlpha(const PixelLock& plane, int width, int height)
{
    // The view borrows the locked memory without copying it, so the plane must stay locked until
    // the drawing is done. The result has pixels of its own and may outlive both.
    const BitmapPtr view = Adopt(new Bitmap(width, height, plane.data.Stride, PixelFormat32bppARGB,
                                            static_cast<BYTE*>(plane.data.Scan0)));
    BitmapPtr result = NewBitmap(width, height);
    return view && result && DrawScaled(*result, *view) ? std::move(result) : nullptr;
}

// One nonzero alpha is enough. A plane of zeros would be wholly invisible, so it is taken as
// having no alpha and the mask is used instead.
bool HasAlpha(const PixelLock& plane, int height)
{
    for (int y = 0; y < height; ++y)
    {
        if (std::ranges::any_of(plane.Row(y), [](Pixel pixel) { return pixel.alpha != 0; }))
            return true;
    }
    return false;
}

// An icon from before alpha channels has its shape in the mask, where white is transparent.
BitmapPtr CopyWithMask(Bitmap& colours, HBITMAP maskPlane)
{
    const int height = HeightOf(colours);
    const BitmapPtr mask = Adopt(new Bitmap(maskPlane, nullptr));
    BitmapPtr result = NewBitmap(WidthOf(colours), height);
    // A larger mask is fine, since only the area of the colours is read. With too few rows, Row
    // would point past the mask's pixels.
    if (!mask || !result || WidthOf(*mask) < WidthOf(colours) || HeightOf(*mask) < height)
        return nullptr;

    const PixelLock source{colours, Gdiplus::ImageLockModeRead, PixelFormat32bppARGB};
    const PixelLock shape{*mask, Gdiplus::ImageLockModeRead, PixelFormat32bppARGB};
    const PixelLock target{*result, Gdiplus::ImageLockModeWrite, PixelFormat32bppARGB};
    if (!source || !shape || !target)
        return nullptr;

    for (int y = 0; y < height; ++y)
    {
        std::ranges::transform(
            source.Row(y), shape.Row(y), target.Row(y).begin(), [](Pixel colour, Pixel masked) {
                // The mask is black and white, so one channel tells them apart. Where it is black,
                // the colour is kept and made opaque whatever its own alpha was.
                return masked.blue ? Pixel{} : Pixel{colour.blue, colour.green, colour.red, 0xFF};
            });
    }
    return result;
}

// A white, bottom-up DIB section with an alpha channel.
UniqueBitmap CreateColourPlane(int width, int height, Pixel*& pixels)
{
    BITMAPV5HEADER header{};
    header.bV5Size = sizeof header;
    header.bV5Width = width;
    // A positive height puts the bottom row first in memory; BitmapToIcon counts on that when it
    // copies.
    header.bV5Height = height;
    header.bV5Planes = 1;
    header.bV5BitCount = 32;
    // Makes GDI use the channel masks below, which match the layout of Pixel: blue is the lowest
    // byte and so the first.
    header.bV5Compression = BI_BITFIELDS;
    header.bV5RedMask = 0x00FF0000;
    header.bV5GreenMask = 0x0000FF00;
    header.bV5BlueMask = 0x000000FF;
    header.bV5AlphaMask = 0xFF000000;

    const HDC screen = GetDC(nullptr);
    const ScopeExit release{[&] { ReleaseDC(nullptr, screen); }};
    void* bits = nullptr;
    UniqueBitmap plane{
        CreateDIBSection(screen, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS, &bits, nullptr, 0)};
    pixels = static_cast<Pixel*>(bits);

    // Not by PatBlt: GDI may batch that call and paint over the pixels that are copied in afterwards.
    if (plane)
        std::fill_n(pixels, ptrdiff_t{width} * height, Pixel{0xFF, 0xFF, 0xFF, 0xFF});
    return plane;
}

// Opaque all over: the alpha channel gives the shape.
UniqueBitmap CreateMaskPlane(int width, int height)
{
    // Rows of a monochrome bitmap fill whole 16-bit words: a width of 17 needs (17 + 15) / 16 = 2.
    // The vector starts out as zeros, and 0 in an icon's mask means opaque.
    const std::vector<WORD> bits(static_cast<size_t>((width + 15) / 16) * static_cast<size_t>(height));
    return UniqueBitmap{CreateBitmap(width, height, 1, 1, bits.data())};
}

int Scale(int length, float factor)
{
    return static_cast<int>(static_cast<float>(length) * factor);
}

} // namespace

BitmapPtr NewBitmap(int width, int height, Gdiplus::PixelFormat format)
{
    return Adopt(new Bitmap(width, height, format));
}

BitmapPtr NewBitmapLike(Bitmap& model)
{
    return NewBitmap(WidthOf(model), HeightOf(model), model.GetPixelFormat());
}

BitmapPtr CopyBitmap(Bitmap& bitmap)
{
    return Adopt(bitmap.Clone(0, 0, WidthOf(bitmap), HeightOf(bitmap), bitmap.GetPixelFormat()));
}

// Stretches the picture over the whole canvas, so its proportions change when the two differ in
// shape.
bool DrawScaled(Bitmap& canvas, Bitmap& picture)
{
    return Gdiplus::Graphics{&canvas}.DrawImage(&picture, 0, 0, WidthOf(canvas), HeightOf(canvas)) ==
           Gdiplus::Ok;
}

BitmapPtr IconToBitmap(HICON icon)
{
    ICONINFO info;
    if (!icon || !GetIconInfo(icon, &info))
        return nullptr;
    // GetIconInfo creates both bitmaps for the caller to delete. Owning them at once frees them on
    // each early return.
    const UniqueBitmap colourPlane{info.hbmColor};
    const UniqueBitmap maskPlane{info.hbmMask};

    // A monochrome icon has no colour plane and gives null.
    const BitmapPtr source = colourPlane ? Adopt(new Bitmap(colourPlane.get(), nullptr)) : nullptr;
    if (!source)
        return nullptr;

    if (const Gdiplus::PixelFormat format = source->GetPixelFormat();
        Gdiplus::GetPixelFormatSize(format) == 32)
    {
        // Locked in its own format, so the fourth byte arrives unconverted. The lock has to end
        // with this block, because CopyWithMask locks the same bitmap again.
        const PixelLock plane{*source, Gdiplus::ImageLockModeRead, format};
        if (!plane)
            return nullptr;
        if (HasAlpha(plane, HeightOf(*source)))
            return CopyWithAlpha(plane, WidthOf(*source), HeightOf(*source));
    }
    return CopyWithMask(*source, maskPlane.get());
}

UniqueIcon BitmapToIcon(Bitmap* bitmap)
{
    if (!bitmap)
        return {};

    const int width = WidthOf(*bitmap);
    const int height = HeightOf(*bitmap);
    Pixel* pixels = nullptr;
    const UniqueBitmap colourPlane = CreateColourPlane(width, height, pixels);
    const UniqueBitmap maskPlane = CreateMaskPlane(width, height);
    if (!colourPlane || !maskPlane)
        return {};

    if (bitmap->GetPixelFormat() == PixelFormat32bppARGB)
    {
        const PixelLock lock{*bitmap, Gdiplus::ImageLockModeRead, PixelFormat32bppARGB};
        if (!lock)
            return {};
        // Starts with the last row because the plane is bottom-up. Its 32-bit rows have no
        // padding, so the end of one copy is where the next begins.
        for (int y = height - 1; y >= 0; --y)
            pixels = std::ranges::copy(lock.Row(y), pixels).out;
    }

    // TRUE asks for an icon, not a cursor, so the hotspot is ignored. CreateIconIndirect copies
    // both planes, which are still freed here.
    ICONINFO info{TRUE, 0, 0, maskPlane.get(), colourPlane.get()};
    return UniqueIcon{CreateIconIndirect(&info)};
}

void FadeTowardsWhite(Bitmap* bitmap)
{
    if (!bitmap)
        return;
    const int height = HeightOf(*bitmap);
    const PixelLock lock{*bitmap, Gdiplus::ImageLockModeRead | Gdiplus::ImageLockModeWrite,
                         PixelFormat32bppARGB};
    if (!lock)
        return;

    // Keeps a quarter of the channel and adds three quarters of white: 0 becomes 191, 100 becomes
    // 216 and 255 stays 255, so the sum can't overflow a byte.
    const auto fade = [](uint8_t channel) { return static_cast<uint8_t>(channel * 0.25f + 191.25f); };
    for (int y = 0; y < height; ++y)
    {
        for (Pixel& pixel : lock.Row(y))
            pixel = {fade(pixel.blue), fade(pixel.green), fade(pixel.red), pixel.alpha};
    }
}

void DrawProgressCircle(Bitmap* bitmap, int percent)
{
    // A percent of 0 passes, and draws the disc and the ring.
    if (!bitmap || percent < 0)
        return;

    constexpr Gdiplus::ARGB DiscColour = 0x96FFFFFF;
    constexpr Gdiplus::ARGB RingColour = 0xFFB3B3B3;
    constexpr Gdiplus::ARGB ArcColour = 0xFF00C3FF;
    constexpr float JustBeforeTheTop = -92;

    const int width = WidthOf(*bitmap);
    const int height = HeightOf(*bitmap);
    // Scale cuts off fractions. A 32 by 32 bitmap gets a ring at 6 of size 17, a disc at 4 of size
    // 22, and pens 2 and 3 wide.
    const Gdiplus::Rect ring{Scale(width, 0.21f), Scale(width, 0.21f), Scale(height, 0.56f),
                             Scale(height, 0.56f)};
    const Gdiplus::Rect disc{Scale(width, 0.14f), Scale(width, 0.14f), Scale(height, 0.7f),
                             Scale(height, 0.7f)};
    const auto penBase = static_cast<float>(Scale(height, 0.0625f));

    Log(L"Drawing circle with %d status", percent);
    const Gdiplus::SolidBrush discBrush{DiscColour};
    const Gdiplus::Pen ringPen{RingColour, penBase};
    const Gdiplus::Pen arcPen{ArcColour, penBase * 1.5f};
    Gdiplus::Graphics graphics{bitmap};
    // The translucent disc goes first as a backdrop, and the arc last, over the ring.
    graphics.FillEllipse(&discBrush, disc);
    graphics.DrawEllipse(&ringPen, ring);
    // Angles are in degrees, clockwise from the right, so -90 is the top. 25 percent sweeps 90
    // degrees; in whole numbers 25 / 100 would be 0.
    graphics.DrawArc(&arcPen, ring, JustBeforeTheTop, static_cast<float>(percent) / 100 * 360);
}

} // namespace quarn
