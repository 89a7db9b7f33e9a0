/*
 * Writes the rows of the DLL's registration table to the registry, and offers the helpers with
 * which a DLL builds those rows and deletes its class keys. WriteRegistration gets the table,
 * removes the old keys, writes row by row and then tells the shell. The class keys are formats
 * that take the class ID on writing and on deleting alike, so both reach the same keys.
 */
#include "shellext/base/Registration.h"

#include "core/UniqueResource.h"
#include "shellext/base/ModuleState.h"
#include "util/string/strfmt.h"
#include "util/utilexternal.h"

#include <shlobj.h>

namespace quarn
{
namespace
{

const std::wstring ClassKeyFormat = ClassesKeyPrefix + LR"(CLSID\%s)";
const std::wstring ServerKeyFormat = ClassKeyFormat + LR"(\InprocServer32)";

bool WriteEntry(const RegistryEntry& entry)
{
    // Only a row with an argument is a format. Any other subkey is used as it stands, so a percent
    // sign in it stays literal.
    const std::wstring path =
        entry.argument.empty() ? entry.subkey : FormatWString(entry.subkey.c_str(), entry.argument.c_str());
    const auto* const data = reinterpret_cast<const BYTE*>(entry.data.c_str());
    // In bytes, with the terminating null: "Apartment" takes (9 + 1) * 2 = 20.
    const auto size = static_cast<DWORD>((entry.data.size() + 1) * sizeof(wchar_t));

    UniqueKey key;
    return RegCreateKeyExW(entry.root, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr,
                           key.put(), nullptr) == ERROR_SUCCESS &&
           RegSetValueExW(key.get(), entry.valueName.c_str(), 0, entry.valueType, data, size) ==
               ERROR_SUCCESS;
}

} // namespace

bool WriteRegistration()
{
    // Fetched before the removal, so that a null table leaves the old registration in place.
    const RegistryEntry* entry = GetRegistrationTable();
    if (!entry)
        return false;

    RemoveRegistration();
    for (; entry->root; ++entry)
    {
        if (!WriteEntry(*entry))
            return false;
    }
    NotifyAssociationsChanged();
    return true;
}

std::wstring GetRegisteredModulePath()
{
    // An update can't replace a DLL that Explorer has loaded. It puts the new one beside it under this
    // name, registers that, and renames it later.
    constexpr std::wstring_view StagedEnding = L"_new.dll";

    std::wstring path = GetModulePath(ModuleHandle);
    // "menu_new.dll" becomes "menu.dll". The match is case-sensitive, and an empty path passes
    // through unchanged.
    if (path.size() > StagedEnding.size() && path.ends_with(StagedEnding))
        path.replace(path.size() - StagedEnding.size(), StagedEnding.size(), L".dll");
    return path;
}

void AddClassRows(RegistrationTable& table, HKEY root, const std::wstring& classId, const std::wstring& name,
                  const std::wstring& modulePath)
{
    table.push_back({root, ClassKeyFormat, L"", REG_SZ, classId, name});
    table.push_back({root, ServerKeyFormat, L"", REG_SZ, classId, modulePath});
    table.push_back({root, ServerKeyFormat, L"ThreadingModel", REG_SZ, classId, L"Apartment"});
}

void AddHandlerRow(RegistrationTable& table, HKEY root, const std::wstring& key, const std::wstring& classId)
{
    table.push_back({.root = root, .subkey = key, .data = classId});
}

void DeleteClassKeys(HKEY root, const std::wstring& classId, const wchar_t* otherSubkey)
{
    const std::wstring classKey = FormatWString(ClassKeyFormat.c_str(), classId.c_str());
    // RegDeleteKeyW refuses a key that still has subkeys, so the children go first.
    RegDeleteKeyW(root, FormatWString(ServerKeyFormat.c_str(), classId.c_str()).c_str());
    if (otherSubkey)
        RegDeleteKeyW(root, (classKey + L'\\' + otherSubkey).c_str());
    RegDeleteKeyW(root, classKey.c_str());
}

void NotifyAssociationsChanged()
{
    SHChangeNotify(SHCNE_ASSOCCHANGED, SHCNF_IDLIST, nullptr, nullptr);
}

} // namespace quarn
