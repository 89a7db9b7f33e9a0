#include "shellext/menu/icons/MenuBitmaps.h"

#include "shellext/base/ModuleState.h"
#include "shellext/menu/ResourceIds.h"
#include "shellext/menu/icons/Imaging.h"

namespace quarn
{
namespace
{

struct PictureSource
{
    const wchar_t* fileName;
    WORD resourceId;
};

// In the order of MenuPicture.
constexpr PictureSource PictureSources[] = {
    {L"menu_quarn.ico", IDI_MENU_QUARN},
    {L"menu_remove.ico", IDI_MENU_REMOVE},
    {L"menu_destroy.ico", IDI_MENU_DESTROY},
    {L"menu_stop.ico", IDI_MENU_STOP},
};

HMODULE GetThisModule()
{
    HMODULE module = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<const wchar_t*>(&GetThisModule), &module);
    return module;
}

UniqueIcon LoadMenuIcon(HMODULE module, const PictureSource& source, SIZE size)
{
    HANDLE icon = LoadImageW(nullptr, PathBesideModule(source.fileName).c_str(), IMAGE_ICON, size.cx, size.cy,
                             LR_LOADFROMFILE);
    if (!icon)
        icon = LoadImageW(module, MAKEINTRESOURCEW(source.resourceId), IMAGE_ICON, size.cx, size.cy,
                          LR_DEFAULTCOLOR);
    return UniqueIcon{static_cast<HICON>(icon)};
}

UniqueBitmap MakeMenuBitmap(HMODULE module, const PictureSource& source, SIZE size)
{
    const BitmapPtr picture = IconToBitmap(LoadMenuIcon(module, source, size).get());
    if (!picture)
        return {};

    const BitmapPtr scaled = NewBitmap(size.cx, size.cy, picture->GetPixelFormat());
    HBITMAP bitmap = nullptr;
    if (!scaled || !DrawScaled(*scaled, *picture) ||
        scaled->GetHBITMAP(Gdiplus::Color{0}, &bitmap) != Gdiplus::Ok)
        return {};
    return UniqueBitmap{bitmap};
}

} // namespace

MenuBitmaps MakeMenuBitmaps()
{
    MenuBitmaps bitmaps;
    const SIZE size{GetSystemMetrics(SM_CXMENUCHECK), GetSystemMetrics(SM_CYMENUCHECK)};
    if (const HMODULE module = GetThisModule())
    {
        for (size_t i = 0; i < bitmaps.size(); ++i)
            bitmaps[i] = MakeMenuBitmap(module, PictureSources[i], size);
    }
    return bitmaps;
}

} // namespace quarn
