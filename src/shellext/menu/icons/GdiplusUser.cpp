/*
 * Counts the users of GDI+, starting it for the first and shutting it down after the last. One
 * lock guards count and token, so a start can't overlap a shutdown.
 */
#include "shellext/menu/icons/GdiplusUser.h"

#include "core/ScopedLock.h"
#include "shellext/menu/icons/Imaging.h"

namespace quarn
{
namespace
{

CriticalSection GdiplusLock;
int32_t GdiplusUsers = 0;
ULONG_PTR GdiplusToken = 0;

} // namespace

void GdiplusAddRef() noexcept
{
    const ScopedLock lock{&GdiplusLock};
    if (GdiplusUsers++ == 0)
    {
        // Should this fail, the imaging functions give null.
        const Gdiplus::GdiplusStartupInput input;
        if (Gdiplus::GdiplusStartup(&GdiplusToken, &input, nullptr) != Gdiplus::Ok)
            GdiplusToken = 0;
    }
}

void GdiplusRelease() noexcept
{
    const ScopedLock lock{&GdiplusLock};
    // A token of 0 marks a failed start, which has nothing to shut down.
    if (--GdiplusUsers == 0 && GdiplusToken != 0)
        Gdiplus::GdiplusShutdown(GdiplusToken);
}

} // namespace quarn
