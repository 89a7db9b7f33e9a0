// Calls the handlers as Explorer does.
#pragma once

#include "support/DataObject.h"

namespace quarn::test
{

// The offsets of the menu's commands.
enum Command : UINT
{
    ShareCommand = 1,
    SyncCommand,
    CancelCommand,
    RemoveLocalCommand,
    RemoveAllCommand,
};

struct MenuEntry
{
    UINT id;
    std::wstring text;
    bool greyed;
    HBITMAP picture;
};

// A real popup menu and one handler for it.
class PopupMenu
{
public:
    static constexpr UINT FirstId = 100;

    PopupMenu(ComPtr<IContextMenu> handler, const ComPtr<IDataObject>& selection);
    PopupMenu(ComPtr<IContextMenu> handler, const Paths& paths)
        : PopupMenu(handler, DataObjectOf(DropBlock(paths)))
    {
    }

    HRESULT Fill(UINT position = 0, UINT lastId = 0x7FFF, UINT flags = CMF_NORMAL);
    HRESULT Invoke(UINT_PTR command);
    std::vector<MenuEntry> Entries() const;

    ComPtr<IContextMenu> handler;
    UniqueResource<HMENU, DestroyMenu> menu{CreatePopupMenu()};
};

struct Icons
{
    HRESULT result;
    UniqueIcon large;
    UniqueIcon small;
};

Icons ExtractIcons(const ComPtr<IExtractIconW>& handler, const std::wstring& path, WORD largeSize = 256,
                   WORD smallSize = 16);

// The shell's own icon for a type of file, of 256 pixels or of the small size.
UniqueIcon ShellIconOf(const std::wstring& name, DWORD attributes, bool large);

// The picture that an overlay handler names.
UniqueIcon LoadOverlayIcon(const ComPtr<IShellIconOverlayIdentifier>& overlay, int size);

} // namespace quarn::test
