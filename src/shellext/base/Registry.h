// Reading the application's settings.
#pragma once

#include "core/Product.h"
#include "core/UniqueResource.h"

#include <optional>

namespace quarn
{

inline constexpr wchar_t SettingsKey[] = L"Software\\" QUARN_COMPANY L"\\" QUARN_SHORT_NAME;

// Opens for reading. `view` is one of the KEY_WOW64 flags, or 0 for the process's own view.
UniqueKey OpenRegistryKey(HKEY root, const wchar_t* subkey, REGSAM view = 0) noexcept;

// Reads into `data` and gives the value's type; nothing when the key isn't open or the value is missing
// or larger than `data`. A smaller value leaves the rest of `data` as it was.
template <class Data>
[[nodiscard]] std::optional<DWORD> ReadRegistryValue(const UniqueKey& key, const wchar_t* name,
                                                     Data& data) noexcept
{
    DWORD type = REG_NONE;
    DWORD size = sizeof data;
    if (!key || RegQueryValueExW(key.get(), name, nullptr, &type, reinterpret_cast<BYTE*>(&data), &size) !=
                    ERROR_SUCCESS)
        return std::nullopt;
    return type;
}

// For the settings under RegistryRoot that are on by default: only the DWORD 0 turns one off.
bool IsSwitchedOff(const wchar_t* name, REGSAM view = 0) noexcept;

} // namespace quarn
