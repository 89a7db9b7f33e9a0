#pragma once

#include "shellext/base/ComObject.h"
#include "shellext/menu/commands/DropList.h"
#include "shellext/menu/commands/Selection.h"
#include "shellext/menu/icons/GdiplusUser.h"

#include <shlobj.h>
#include <wrl/client.h>

namespace quarn
{

// The context-menu handler of files, shortcuts and folders. It owns the pictures of the items that it
// inserts, so it must outlive the menu's display.
class ShellContextMenu final : public IContextMenu, public IShellExtInit, private RefCountedObject
{
public:
    ShellContextMenu();

    STDMETHODIMP QueryInterface(REFIID interfaceId, void** result) override;
    STDMETHODIMP_(ULONG) AddRef() override { return ++referenceCount; }
    STDMETHODIMP_(ULONG) Release() override { return ReleaseReference(this, referenceCount); }

    STDMETHODIMP QueryContextMenu(HMENU menu, UINT position, UINT firstId, UINT lastId, UINT flags) override;
    STDMETHODIMP InvokeCommand(CMINVOKECOMMANDINFO* command) override;
    STDMETHODIMP GetCommandString(UINT_PTR commandId, UINT type, UINT* reserved, char* text,
                                  UINT size) override;

    STDMETHODIMP Initialize(PCIDLIST_ABSOLUTE folder, IDataObject* selection, HKEY classKey) override;

    virtual ~ShellContextMenu() = default;

private:
    // Where the next item goes, and the identifiers that the host has given us.
    struct MenuPlace
    {
        HMENU menu;
        UINT position;
        UINT firstId;
        UINT idCount;
    };

    void LoadMenuBitmaps() { menuBitmaps = MakeMenuBitmaps(); }
    bool FetchDropList();
    void InsertItems(MenuPlace place, const SelectionFacts& facts);
    void InsertItem(MenuPlace& place, OfferedItem offered);
    void SetItemBitmap(HMENU menu, UINT position, MenuPicture bitmapIndex);
    HRESULT SendCommand(Action action);

    GdiplusUser gdiplus;
    ReferenceCount referenceCount = 0;
    size_t selectedCount = 0; // the paths in `dropMedium`
    OwnedMedium dropMedium;
    Microsoft::WRL::ComPtr<IDataObject> dataObject;
    MenuBitmaps menuBitmaps;
};

} // namespace quarn
