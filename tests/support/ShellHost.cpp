#include "support/ShellHost.h"

#include <commctrl.h>
#include <commoncontrols.h>
#include <shellapi.h>

#include <iterator>

namespace quarn::test
{

PopupMenu::PopupMenu(ComPtr<IContextMenu> handler, const ComPtr<IDataObject>& selection) : handler(handler)
{
    ComPtr<IShellExtInit> init;
    Require(handler->QueryInterface(IID_IShellExtInit, &init) == S_OK &&
                init->Initialize(nullptr, selection.Get(), nullptr) == S_OK,
            "initialise the menu handler");
}

HRESULT PopupMenu::Fill(UINT position, UINT lastId, UINT flags)
{
    return handler->QueryContextMenu(menu.get(), position, FirstId, lastId, flags);
}

HRESULT PopupMenu::Invoke(UINT_PTR command)
{
    CMINVOKECOMMANDINFO info{};
    info.cbSize = sizeof info;
    info.lpVerb = reinterpret_cast<const char*>(command);
    return handler->InvokeCommand(&info);
}

std::vector<MenuEntry> PopupMenu::Entries() const
{
    std::vector<MenuEntry> entries;
    for (int i = 0; i < GetMenuItemCount(menu.get()); ++i)
    {
        wchar_t text[256] = {};
        MENUITEMINFOW item{};
        item.cbSize = sizeof item;
        item.fMask = MIIM_ID | MIIM_STRING | MIIM_STATE | MIIM_BITMAP;
        item.dwTypeData = text;
        item.cch = std::size(text);
        Require(GetMenuItemInfoW(menu.get(), i, TRUE, &item), "read a menu item");
        entries.push_back({item.wID, text, (item.fState & MFS_GRAYED) != 0, item.hbmpItem});
    }
    return entries;
}

Icons ExtractIcons(const ComPtr<IExtractIconW>& handler, const std::wstring& path, WORD largeSize,
                   WORD smallSize)
{
    ComPtr<IPersistFile> file;
    wchar_t location[MAX_PATH] = {};
    int index = 0;
    UINT flags = 0;
    Require(handler->QueryInterface(IID_IPersistFile, &file) == S_OK &&
                file->Load(path.c_str(), STGM_READ) == S_OK &&
                handler->GetIconLocation(GIL_FORSHELL, location, MAX_PATH, &index, &flags) == S_OK &&
                flags == (GIL_NOTFILENAME | GIL_DONTCACHE),
            "prepare the icon handler");

    // The shell doesn't clear the outputs; one that the handler leaves alone shows as this icon.
    HICON large = LoadIconW(nullptr, IDI_ERROR);
    HICON small = large;
    const HRESULT result = handler->Extract(location, index, &large, &small, MAKELONG(largeSize, smallSize));
    return {result, UniqueIcon{large}, UniqueIcon{small}};
}

UniqueIcon ShellIconOf(const std::wstring& name, DWORD attributes, bool large)
{
    SHFILEINFOW info{};
    SHGetFileInfoW(name.c_str(), attributes, &info, sizeof info,
                   SHGFI_USEFILEATTRIBUTES | SHGFI_ICON | SHGFI_SMALLICON);
    UniqueIcon icon{info.hIcon};
    ComPtr<IImageList> list;
    if (large && SHGetImageList(SHIL_JUMBO, __uuidof(IImageList), &list) == S_OK)
        list->GetIcon(info.iIcon, ILD_NORMAL, icon.put());
    return icon;
}

UniqueIcon LoadOverlayIcon(const ComPtr<IShellIconOverlayIdentifier>& overlay, int size)
{
    wchar_t file[MAX_PATH];
    int index = 0;
    DWORD flags = 0;
    UniqueIcon icon;
    Require(overlay->GetOverlayInfo(file, MAX_PATH, &index, &flags) == S_OK &&
                PrivateExtractIconsW(file, index, size, size, icon.put(), nullptr, 1, 0) == 1,
            "load an overlay's picture");
    return icon;
}

} // namespace quarn::test
