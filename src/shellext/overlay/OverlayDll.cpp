// The overlay DLL as a COM server: its classes and its registration. The shell reads overlay handlers
// only under HKEY_LOCAL_MACHINE, so RegistryRoot plays no part here.
#include "shellext/base/ClassFactory.h"
#include "shellext/base/Registration.h"
#include "shellext/overlay/IconOverlay.h"

namespace quarn
{
namespace
{

constexpr ServedClass ServedClasses[] = {
    Serve<ShellRWFolderOverlayIcon>(ClassIndex::RWFolderOverlay),
    Serve<ShellROFolderOverlayIcon>(ClassIndex::ROFolderOverlay),
    Serve<ShellDoneOverlayIcon>(ClassIndex::DoneOverlay),
};

const std::wstring ProductDisplayName = QUARN_DISPLAY_NAME L" " + GetVersionString();

// Windows has room for 15 overlays and takes them in the order of their names; " !" sorts early.
const std::wstring OverlayIdRW = L" !" + ProductDisplayName + L"RW";
const std::wstring OverlayIdRO = L" !" + ProductDisplayName + L"RO";
const std::wstring OverlayIdDone = L" !" + ProductDisplayName + L"Done";

constexpr wchar_t OverlayKeyPrefix[] =
    LR"(Software\Microsoft\Windows\CurrentVersion\Explorer\ShellIconOverlayIdentifiers\)";
const std::wstring OverlayKeyRW = OverlayKeyPrefix + OverlayIdRW;
const std::wstring OverlayKeyRO = OverlayKeyPrefix + OverlayIdRO;
const std::wstring OverlayKeyDone = OverlayKeyPrefix + OverlayIdDone;

struct RegisteredOverlay
{
    const std::wstring& classId;
    const std::wstring& name;
    const std::wstring& key;
};

constexpr RegisteredOverlay RegisteredOverlays[] = {
    {ClsidRWFolderOverlay, OverlayIdRW, OverlayKeyRW},
    {ClsidROFolderOverlay, OverlayIdRO, OverlayKeyRO},
    {ClsidDoneOverlay, OverlayIdDone, OverlayKeyDone},
};

RegistrationTable BuildTable(const std::wstring& modulePath)
{
    RegistrationTable table;
    for (const RegisteredOverlay& overlay : RegisteredOverlays)
    {
        AddClassRows(table, HKEY_LOCAL_MACHINE, overlay.classId, overlay.name, modulePath);
        AddHandlerRow(table, HKEY_LOCAL_MACHINE, overlay.key, overlay.classId);
    }
    table.emplace_back();
    return table;
}

} // namespace

const wchar_t LogFileName[] = L"ShellExtIO.log";

const RegistryEntry* GetRegistrationTable()
{
    const std::wstring modulePath = GetRegisteredModulePath();
    if (modulePath.empty())
        return nullptr;

    static const RegistrationTable table = BuildTable(modulePath);
    return table.data();
}

bool RemoveRegistration()
{
    for (const RegisteredOverlay& overlay : RegisteredOverlays)
    {
        RegDeleteKeyW(HKEY_LOCAL_MACHINE, overlay.key.c_str());
        DeleteClassKeys(HKEY_LOCAL_MACHINE, overlay.classId);
    }
    NotifyAssociationsChanged();
    return true;
}

} // namespace quarn

STDAPI DllGetClassObject(REFCLSID classId, REFIID interfaceId, void** result)
{
    return quarn::GetClassObject(quarn::ServedClasses, classId, interfaceId, result);
}
