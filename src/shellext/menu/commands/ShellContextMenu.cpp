/*
 * Puts the application's commands into the shell's context menu and sends the chosen one on.
 * Initialize keeps the data object, QueryContextMenu fetches its drop list and inserts the items,
 * and InvokeCommand reads that same list again to build the messages. The medium and its path
 * count carry the selection between those two calls, so they must stay untouched while the menu is
 * open.
 */
#include "shellext/menu/commands/ShellContextMenu.h"

#include "shellext/base/Registry.h"
#include "shellext/menu/commands/CommandChannel.h"

#include <algorithm>

namespace quarn
{
namespace
{

// The identifiers after `lastId` belong to other handlers.
UINT CountUsableIds(UINT firstId, UINT lastId)
{
    // Identifiers 100 to 102 give min(2, 5) + 1 = 3, so offsets 0 to 2 are usable; 100 to 200 give
    // 6. Adding 1 after the minimum keeps the widest range from wrapping to 0.
    return lastId < firstId ? 0 : std::min(lastId - firstId, CommandIdCount - 1) + 1;
}

} // namespace

ShellContextMenu::ShellContextMenu()
{
    // The gdiplus member is constructed before this body runs, so GDI+ has had its start before
    // pictures are made.
    LoadMenuBitmaps();
    LoadMenuTexts();
    if (InstallScope == Scope::Unknown)
        DetectInstallScope();
}

STDMETHODIMP ShellContextMenu::QueryInterface(REFIID interfaceId, void** result)
{
    // Both bases contain an IUnknown. COM identity needs the same pointer for each request, so it
    // always goes through IShellExtInit.
    IUnknown* found = nullptr;
    if (interfaceId == IID_IUnknown || interfaceId == IID_IShellExtInit)
        found = static_cast<IShellExtInit*>(this);
    else if (interfaceId == IID_IContextMenu)
        found = static_cast<IContextMenu*>(this);
    return AnswerQuery(found, result);
}

STDMETHODIMP ShellContextMenu::Initialize(PCIDLIST_ABSOLUTE, IDataObject* selection, HKEY)
{
    dataObject = selection;
    return S_OK;
}

STDMETHODIMP ShellContextMenu::QueryContextMenu(HMENU menu, UINT position, UINT firstId, UINT lastId,
                                                UINT flags)
{
    return GuardComCall([&] {
        Log(L"Called context menu");

        // For a shortcut the shell asks twice: with this flag for its target, and without for the file.
        if (flags & CMF_VERBSONLY)
        {
            Log(L"Skip shortcut target");
            return E_NOTIMPL;
        }
        if (!dataObject || !FetchDropList())
            return E_NOTIMPL;

        const std::vector<std::wstring> paths = ReadDropList(dropMedium.hGlobal);
        selectedCount = paths.size();
        // Only the existence of a route matters here, and an empty name counts as one. SendCommand
        // looks again, since the application may start or quit while the menu is open.
        if (!FindCommandRoute())
        {
            Log(L"Context menu: menu will not be shown. No pipe and scope isn't USER");
            return E_NOTIMPL;
        }

        const UINT idCount = CountUsableIds(firstId, lastId);
        InsertItems({menu, position, firstId, idCount}, ExamineSelection(paths));
        Log(L"End of menu handler");
        // The shell takes the code of a success as the number of identifiers claimed, counted from
        // firstId. It covers the whole usable range, even when fewer items were inserted.
        return MAKE_HRESULT(SEVERITY_SUCCESS, FACILITY_NULL, idCount);
    });
}

bool ShellContextMenu::FetchDropList()
{
    // Cleared first, so that a failed GetData leaves no earlier selection behind for SendCommand.
    dropMedium.Reset();
    selectedCount = 0;

    FORMATETC format{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM medium{};
    const HRESULT status = dataObject->GetData(&format, &medium);
    if (SUCCEEDED(status))
        dropMedium.Reset(medium);
    if (!dropMedium.hGlobal)
        Log(L"Context menu: GetData failed (%lx); mh : %d", status, medium.hGlobal != nullptr);
    return dropMedium.hGlobal != nullptr;
}

void ShellContextMenu::InsertItems(MenuPlace place, const SelectionFacts& facts)
{
    // Chosen before anything is inserted: items left behind by a failure would have unclaimed identifiers.
    const std::vector<OfferedItem> syncItems = ChooseSyncItems(facts);

    if (IsSwitchedOff(L"ShellMenuFileSharingEnable"))
        Log(L"File sharing is disabled");
    else
        InsertItem(place, {&ShareMenuItem});

    if (!facts.AllowsSyncCommands())
    {
        Log(L"Selective Sync: inSyncFolder(%d) isSelectiveFolder(%d) isOwner(%d)", facts.inSyncFolder,
            facts.isSelectiveFolder, facts.isOwner);
        return;
    }
    for (const OfferedItem offered : syncItems)
        InsertItem(place, offered);
}

void ShellContextMenu::InsertItem(MenuPlace& place, OfferedItem offered)
{
    const MenuItem& item = *offered.item;
    if (item.commandId >= place.idCount)
        return;

    Log(L"%s", item.logLine);
    InsertMenuW(place.menu, place.position, MF_BYPOSITION | (offered.enabled ? 0 : MF_GRAYED),
                place.firstId + item.commandId, item.text.c_str());
    // The picture goes to the position just filled; the increment then moves the caller's place
    // on, so the next item lands below this one. A skipped item leaves no gap.
    SetItemBitmap(place.menu, place.position++, item.bitmapIndex);
}

void ShellContextMenu::SetItemBitmap(HMENU menu, UINT position, MenuPicture bitmapIndex)
{
    if (static_cast<size_t>(bitmapIndex) >= menuBitmaps.size())
        return;

    MENUITEMINFOW item{};
    item.cbSize = sizeof item;
    item.fMask = MIIM_BITMAP;
    item.hbmpItem = menuBitmaps[static_cast<size_t>(bitmapIndex)].get();
    SetMenuItemInfoW(menu, position, TRUE, &item);

    // Pictures and check marks share one column; otherwise the whole menu would be indented twice.
    MENUINFO whole{};
    whole.cbSize = sizeof whole;
    whole.fMask = MIM_STYLE;
    whole.dwStyle = MNS_CHECKORBMP;
    SetMenuInfo(menu, &whole);
}

STDMETHODIMP ShellContextMenu::InvokeCommand(CMINVOKECOMMANDINFO* command)
{
    // The address of a verb given as text is never one of our small offsets.
    const MenuItem* const item =
        command ? FindMenuItem(reinterpret_cast<UINT_PTR>(command->lpVerb)) : nullptr;
    if (!item)
        return E_INVALIDARG;
    return GuardComCall([&] { return SendCommand(item->action); });
}

HRESULT ShellContextMenu::SendCommand(Action action)
{
    // If the application has quit since the menu was made, the command is dropped.
    if (std::optional<std::wstring> pipeName = FindCommandRoute())
    {
        // A count of 0 leaves the handle alone. Share then still makes one message, with an empty
        // list.
        const auto paths = selectedCount > 0 ? ReadDropList(dropMedium.hGlobal) : std::vector<std::wstring>{};
        if (!StartCommandSender(std::move(*pipeName), BuildCommandMessages(action, paths)))
            return E_FAIL;
    }
    return S_OK;
}

STDMETHODIMP ShellContextMenu::GetCommandString(UINT_PTR commandId, UINT type, UINT*, char* text, UINT size)
{
    const MenuItem* const item = FindMenuItem(commandId);
    if (!item || (type != GCS_HELPTEXTA && type != GCS_HELPTEXTW))
        return E_INVALIDARG;
    if (!text)
        return E_POINTER;

    // lstrcpyn takes a signed count of characters, so a larger size is capped rather than turned
    // negative. The count includes the closing NUL, and longer text is cut off.
    const auto room = static_cast<int>(std::min<UINT>(size, INT_MAX));
    if (type == GCS_HELPTEXTA)
        lstrcpynA(text, item->textUtf8.c_str(), room);
    else
        lstrcpynW(reinterpret_cast<wchar_t*>(text), item->text.c_str(), room);
    return S_OK;
}

} // namespace quarn
