#pragma once

#include "core/StdAfx.h"
#include "shellext/base/DllHooks.h"

#include <string>
#include <vector>

namespace quarn
{

// One value to write. A table of them ends with a row whose root is null.
struct RegistryEntry
{
    HKEY root = nullptr;
    std::wstring subkey{};    // a format with one "%s" when `argument` is not empty
    std::wstring valueName{}; // empty for the key's default value
    DWORD valueType = REG_SZ;
    std::wstring argument{};
    std::wstring data{};
};

using RegistrationTable = std::vector<RegistryEntry>;

inline const std::wstring ClassesKeyPrefix = LR"(Software\Classes\)";

// Removes the DLL's old keys and writes its table. It stops at the first failure, leaving what it wrote.
[[nodiscard]] bool WriteRegistration();

// The DLL's path as it is to be registered; empty when it can't be read.
std::wstring GetRegisteredModulePath();

// The three rows that make a class known to COM.
void AddClassRows(RegistrationTable& table, HKEY root, const std::wstring& classId, const std::wstring& name,
                  const std::wstring& modulePath);

// The row that hands a class to the shell.
void AddHandlerRow(RegistrationTable& table, HKEY root, const std::wstring& key, const std::wstring& classId);

// Deletes the key of a class, after its server key and `otherSubkey`. Failures are ignored.
void DeleteClassKeys(HKEY root, const std::wstring& classId, const wchar_t* otherSubkey = nullptr);

void NotifyAssociationsChanged();

} // namespace quarn
