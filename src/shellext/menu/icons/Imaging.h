// Operations on GDI+ bitmaps, which are 32-bit ARGB and not premultiplied. They need a living
// GdiplusUser; a null result is a failure, and a null argument gives one.
#pragma once

#include "core/UniqueResource.h"

#include <objidl.h>

#include <gdiplus.h>

#include <memory>

namespace quarn
{

using BitmapPtr = std::unique_ptr<Gdiplus::Bitmap>;

// Fully transparent.
BitmapPtr NewBitmap(int width, int height, Gdiplus::PixelFormat format = PixelFormat32bppARGB);

// Fully transparent, of the size and pixel format of `model`.
BitmapPtr NewBitmapLike(Gdiplus::Bitmap& model);

BitmapPtr CopyBitmap(Gdiplus::Bitmap& bitmap);

// Draws `picture` over the whole of `canvas`.
bool DrawScaled(Gdiplus::Bitmap& canvas, Gdiplus::Bitmap& picture);

BitmapPtr IconToBitmap(HICON icon);

// A bitmap of another pixel format gives a white icon.
UniqueIcon BitmapToIcon(Gdiplus::Bitmap* bitmap);

// Moves every colour three quarters of the way to white; alpha stays.
void FadeTowardsWhite(Gdiplus::Bitmap* bitmap);

// A disc, a ring, and on it an arc of `percent`; nothing for a negative one.
void DrawProgressCircle(Gdiplus::Bitmap* bitmap, int percent);

} // namespace quarn
