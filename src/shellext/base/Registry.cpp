/*
 * Opens registry keys for reading and tells whether a setting under RegistryRoot is turned off.
 */
#include "shellext/base/Registry.h"

#include "shellext/base/ModuleState.h"

namespace quarn
{

UniqueKey OpenRegistryKey(HKEY root, const wchar_t* subkey, REGSAM view) noexcept
{
    HKEY key = nullptr;
    return UniqueKey{RegOpenKeyExW(root, subkey, 0, KEY_READ | view, &key) == ERROR_SUCCESS ? key : nullptr};
}

bool IsSwitchedOff(const wchar_t* name, REGSAM view) noexcept
{
    DWORD value = 0;
    // A missing key or value, or another type, counts as on.
    return ReadRegistryValue(OpenRegistryKey(RegistryRoot, SettingsKey, view), name, value) == REG_DWORD &&
           value == 0;
}

} // namespace quarn
