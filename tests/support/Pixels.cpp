#include "support/Pixels.h"

#include "core/UniqueResource.h"

namespace quarn::test
{

Pixels::Pixels(HICON icon)
{
    ICONINFO info;
    Require(GetIconInfo(icon, &info), "read an icon");
    const UniqueBitmap colourPlane{info.hbmColor};
    const UniqueBitmap maskPlane{info.hbmMask};
    Read(colourPlane.get());
}

void Pixels::Read(HBITMAP bitmap)
{
    BITMAP size;
    Require(GetObjectW(bitmap, sizeof size, &size), "measure a bitmap");
    width = size.bmWidth;
    height = size.bmHeight;
    colours.resize(static_cast<size_t>(width * height));

    BITMAPINFO format{{sizeof format.bmiHeader, width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0}, {}};
    const UniqueResource<HDC, DeleteDC> context{CreateCompatibleDC(nullptr)};
    Require(GetDIBits(context.get(), bitmap, 0, height, colours.data(), &format, DIB_RGB_COLORS),
            "read a bitmap");
}

} // namespace quarn::test
