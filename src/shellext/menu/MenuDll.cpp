// The menu DLL as a COM server: its classes and its registration, which follows RegistryRoot.
#include "shellext/base/ClassFactory.h"
#include "shellext/base/ModuleState.h"
#include "shellext/base/Registration.h"
#include "shellext/menu/commands/ShellContextMenu.h"
#include "shellext/menu/icons/ShellFileIcon.h"

namespace quarn
{
namespace
{

// Each class is served under two indexes, so the same DLL can answer for the per-user and the
// machine-wide registration.
constexpr ServedClass ServedClasses[] = {
    Serve<ShellContextMenu>(ClassIndex::ContextMenu),
    Serve<ShellContextMenu>(ClassIndex::ServiceContextMenu),
    Serve<ShellFileIcon>(ClassIndex::FileIcon),
    Serve<ShellFileIcon>(ClassIndex::ServiceFileIcon),
};

// The names that depend on the scope, built afresh for writing and for removal so that both work
// on the same keys.
struct RegistrationNames
{
    std::wstring handlerName;
    std::wstring allFilesHandlerKey;
    std::wstring shortcutHandlerKey;
    std::wstring directoryHandlerKey;
    std::wstring iconHandlerKey;
    std::wstring menuClassId;
    std::wstring iconClassId;

    auto MenuHandlerKeys() const
    {
        return std::array{allFilesHandlerKey, shortcutHandlerKey, directoryHandlerKey};
    }
};

RegistrationNames BuildRegistrationNames()
{
    // Machine-wide registration gets its own class IDs and " Service " in the handler name, which
    // keeps its menu keys and classes apart from the per-user ones. The icon handler key has the
    // same path in both scopes and differs only by root.
    const bool machineWide = RegistryRoot == HKEY_LOCAL_MACHINE;
    const std::wstring handlerName =
        (machineWide ? QUARN_DISPLAY_NAME L" Service " : QUARN_DISPLAY_NAME L" ") + GetVersionString();
    const auto menuHandlerKey = [&](const wchar_t* fileClass) {
        return ClassesKeyPrefix + fileClass + LR"(\shellex\ContextMenuHandlers\)" + handlerName;
    };
    return {
        .handlerName = handlerName,
        .allFilesHandlerKey = menuHandlerKey(L"*"),
        .shortcutHandlerKey = menuHandlerKey(L"lnkfile"),
        .directoryHandlerKey = menuHandlerKey(L"Directory"),
        .iconHandlerKey = ClassesKeyPrefix + QUARN_DISPLAY_NAME LR"(\shellex\IconHandler)",
        .menuClassId = machineWide ? ClsidServiceContextMenu : ClsidContextMenu,
        .iconClassId = machineWide ? ClsidServiceFileIcon : ClsidFileIcon,
    };
}

// Outlives the call because WriteRegistration walks it through a bare pointer.
RegistrationTable Table;

} // namespace

const wchar_t LogFileName[] = L"ShellExtCM.log";

const RegistryEntry* GetRegistrationTable()
{
    Log(L"RegisterServer");
    const std::wstring modulePath = GetRegisteredModulePath();
    // Returning here makes WriteRegistration give up before it deletes anything.
    if (modulePath.empty())
        return nullptr;

    const HKEY root = RegistryRoot;
    const RegistrationNames names = BuildRegistrationNames();
    Table.clear();
    AddClassRows(Table, root, names.menuClassId, names.handlerName, modulePath);
    for (const std::wstring& key : names.MenuHandlerKeys())
        AddHandlerRow(Table, root, key, names.menuClassId);
    AddClassRows(Table, root, names.iconClassId, names.handlerName, modulePath);
    AddHandlerRow(Table, root, names.iconHandlerKey, names.iconClassId);
    // The default row has a null root, which ends the loop in WriteRegistration. It is the
    // eleventh: three for each of the two classes, three menu handlers, one icon handler and this
    // one. The pointer is taken only after it, since adding a row may move the others.
    Table.emplace_back();
    return Table.data();
}

bool RemoveRegistration()
{
    const HKEY root = RegistryRoot;
    const RegistrationNames names = BuildRegistrationNames();
    // Deletes just the key with our handler name; its parent, which other programs' handlers
    // share, stays.
    for (const std::wstring& key : names.MenuHandlerKeys())
        RegDeleteKeyW(root, key.c_str());
    // "Settings" has to be named because a subkey left behind would keep the class key from being
    // deleted.
    DeleteClassKeys(root, names.menuClassId, L"Settings");
    RegDeleteKeyW(root, names.iconHandlerKey.c_str());
    DeleteClassKeys(root, names.iconClassId);
    NotifyAssociationsChanged();
    // Results of the deletions are ignored, as on a first installation there are no keys to find.
    return true;
}

} // namespace quarn

STDAPI DllGetClassObject(REFCLSID classId, REFIID interfaceId, void** result)
{
    return quarn::GetClassObject(quarn::ServedClasses, classId, interfaceId, result);
}
