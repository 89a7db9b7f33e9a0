#include "shellext/menu/icons/PlaceholderIcon.h"

#include "core/ScopedLock.h"
#include "shellext/base/ServiceData.h"
#include "shellext/menu/icons/SystemIcons.h"
#include "util/string/strfmt.h"

#include <map>

namespace quarn
{
namespace
{

// Gives all folders one cache key, whatever their names end in.
constexpr wchar_t FolderPseudoExtension[] = L".pmq2fldr";

// The union keeps the map from being destroyed. It is empty unless the host exits with a handler alive, and
// by then a thread may have been ended in the middle of GDI+ or of the map.
union IconCacheStorage {
    IconCacheStorage() : map() {}
    ~IconCacheStorage() {}

    std::map<std::wstring, BitmapPtr> map;
} Storage;

auto& IconCache = Storage.map;

// Held for the whole making of an icon: a GDI+ bitmap can't be used by two threads at once.
CriticalSection IconCacheLock;

std::wstring MakeTypeIconKey(const std::wstring& name, bool large)
{
    const size_t dot = name.rfind(L'.');
    return (dot == name.npos ? L"." : name.substr(dot)) + (large ? L'L' : L'S');
}

std::wstring MakeProgressIconKey(int percent, bool large)
{
    return FormatWString(L"%d%c", percent, large ? L'L' : L'S');
}

// The bitmap stays the cache's.
Gdiplus::Bitmap* IconCacheFind(const std::wstring& key)
{
    const auto entry = IconCache.find(key);
    return entry == IconCache.end() ? nullptr : entry->second.get();
}

// Gives the stored bitmap; a null one is not stored.
Gdiplus::Bitmap* IconCacheStore(const std::wstring& key, BitmapPtr bitmap)
{
    return bitmap ? (IconCache[key] = std::move(bitmap)).get() : nullptr;
}

Gdiplus::Bitmap* GetFadedIcon(const std::wstring& name, bool large, bool isFolder)
{
    const std::wstring key = MakeTypeIconKey(name, large);
    if (Gdiplus::Bitmap* const cached = IconCacheFind(key))
        return cached;

    BitmapPtr bitmap = GetSystemTypeIcon(name, large, isFolder);
    FadeTowardsWhite(bitmap.get());
    return IconCacheStore(key, std::move(bitmap));
}

Gdiplus::Bitmap* GetProgressCircle(Gdiplus::Bitmap& canvas, int percent, bool large)
{
    const std::wstring key = MakeProgressIconKey(percent, large);
    if (Gdiplus::Bitmap* const cached = IconCacheFind(key))
        return cached;

    BitmapPtr bitmap = NewBitmapLike(canvas);
    DrawProgressCircle(bitmap.get(), percent);
    return IconCacheStore(key, std::move(bitmap));
}

} // namespace

UniqueIcon ComposePlaceholderIcon(std::wstring name, bool isFolder, int percent, bool large)
{
    if (isFolder)
        name += FolderPseudoExtension;

    const ScopedLock lock{&IconCacheLock};
    Gdiplus::Bitmap* const base = GetFadedIcon(name, large, isFolder);
    if (!base)
        return {};

    // In a selectively synced folder nobody has asked for such a file; elsewhere it is waiting its turn.
    if (percent == UnknownPercent && GetFolderInfo(FindFolderRoot(name)).mode)
        return BitmapToIcon(base);

    const BitmapPtr canvas = CopyBitmap(*base);
    if (!canvas)
        return {};
    if (Gdiplus::Bitmap* const circle =
            GetProgressCircle(*canvas, percent == UnknownPercent ? 0 : percent, large))
        DrawScaled(*canvas, *circle);
    return BitmapToIcon(canvas.get());
}

void ClearIconCache() noexcept
{
    const ScopedLock lock{&IconCacheLock};
    IconCache.clear();
}

} // namespace quarn
