/*
 * Works out which installation this DLL belongs to from the install folders that the uninstall
 * keys of the user and the machine record. DetectInstallScope reads both, lets DecideScope choose,
 * and publishes the result in the shared atomic.
 */
#include "shellext/menu/commands/InstallScope.h"

#include "fs/util/FileInfo.h"
#include "shellext/base/ModuleState.h"
#include "shellext/base/Registry.h"
#include "util/utilexternal.h"

#include <cwchar>

namespace quarn
{
namespace
{

bool IsThisDllIn(const std::wstring& folder)
{
    return IsSameFile(ModulePath, folder + L'\\' + GetFileNamePart(ModulePath.c_str()));
}

// A single recorded location decides by itself. The module's own path counts only when both exist,
// and a DLL found in neither folder gives Unknown.
Scope DecideScope(const std::wstring& userLocation, const std::wstring& machineLocation)
{
    if (userLocation.empty())
        return machineLocation.empty() ? Scope::Unknown : Scope::MachineWide;
    if (machineLocation.empty() || IsThisDllIn(userLocation))
        return Scope::PerUser;
    return IsThisDllIn(machineLocation) ? Scope::MachineWide : Scope::Unknown;
}

} // namespace

std::atomic<Scope> InstallScope = Scope::Unknown;

std::wstring ReadInstallLocation(HKEY root)
{
    constexpr wchar_t UninstallKey[] =
        LR"(Software\Microsoft\Windows\CurrentVersion\Uninstall\)" QUARN_DISPLAY_NAME;

    // The installer may be of the other architecture than this process.
    UniqueKey key = OpenRegistryKey(root, UninstallKey, KEY_WOW64_64KEY);
    if (!key)
        key = OpenRegistryKey(root, UninstallKey, KEY_WOW64_32KEY);

    // The registry doesn't promise a NUL at the end of a string.
    wchar_t location[MAX_PATH] = {};
    if (ReadRegistryValue(key, L"InstallLocation", location) != REG_SZ)
        return {};
    return {location, wcsnlen(location, MAX_PATH)};
}

void DetectInstallScope()
{
    const Scope decided =
        DecideScope(ReadInstallLocation(HKEY_CURRENT_USER), ReadInstallLocation(HKEY_LOCAL_MACHINE));
    Scope unknown = Scope::Unknown;
    // Replaces nothing but Unknown, so a slower thread can't overwrite a known scope, and an
    // undecided result leaves room for a later try.
    InstallScope.compare_exchange_strong(unknown, decided);
}

} // namespace quarn
