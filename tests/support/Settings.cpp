#include "support/Settings.h"

#include "util/TextConversion.h"
#include "util/utilexternal.h"

#include <cwchar>

namespace quarn::test
{

UniqueKey MakeKey(HKEY root, const std::wstring& subkey, DWORD options)
{
    UniqueKey key;
    Require(RegCreateKeyExW(root, subkey.c_str(), 0, nullptr, options, KEY_ALL_ACCESS, nullptr, key.put(),
                            nullptr) == 0,
            "create the key " + ToUtf8(subkey));
    return key;
}

void SetValue(HKEY root, const std::wstring& subkey, const wchar_t* name, DWORD type, std::string_view bytes)
{
    Require(RegSetValueExW(MakeKey(root, subkey).get(), name, 0, type,
                           reinterpret_cast<const BYTE*>(bytes.data()),
                           static_cast<DWORD>(bytes.size())) == 0,
            "set " + ToUtf8(name));
}

void SetText(HKEY root, const std::wstring& subkey, const wchar_t* name, const std::wstring& text, DWORD type)
{
    SetValue(root, subkey, name, type, {reinterpret_cast<const char*>(text.c_str()), 2 * (text.size() + 1)});
}

void SetSwitch(const wchar_t* name, DWORD value, HKEY root)
{
    SetValue(root, ApplicationKey, name, REG_DWORD, {reinterpret_cast<const char*>(&value), sizeof value});
}

void SetInstallLocation(HKEY root, const std::wstring& folder)
{
    SetText(root, UninstallKey, L"InstallLocation", folder);
}

RegistryDump DumpRegistry(HKEY root, const std::wstring& subkey)
{
    RegistryDump dump;
    UniqueKey key;
    if (RegOpenKeyExW(root, subkey.c_str(), 0, KEY_READ, key.put()) != 0)
        return dump;

    wchar_t name[MAX_PATH];
    for (DWORD i = 0; RegEnumKeyW(key.get(), i, name, MAX_PATH) == 0; ++i)
        dump.merge(DumpRegistry(root, subkey + L'\\' + name));

    for (DWORD i = 0;; ++i)
    {
        wchar_t text[2048] = {};
        DWORD nameSize = MAX_PATH, size = sizeof text, type;
        if (RegEnumValueW(key.get(), i, name, &nameSize, nullptr, &type, reinterpret_cast<BYTE*>(text),
                          &size) != 0)
            return dump;
        Require(type == REG_SZ && size == 2 * (std::wcslen(text) + 1),
                "read a proper string in " + ToUtf8(subkey));
        dump[subkey + L'|' + name] = text;
    }
}

Sandbox::Sandbox() : home(LR"(Software\Quarn tests\)" + std::wstring{GetFileNamePart(appData.path.c_str())})
{
    RegDeleteTreeW(HKEY_CURRENT_USER, home.c_str());
    const UniqueKey user = MakeKey(HKEY_CURRENT_USER, home + L"\\user");
    const UniqueKey machine = MakeKey(HKEY_CURRENT_USER, home + L"\\machine");
    Require(RegOverridePredefKey(HKEY_CURRENT_USER, user.get()) == 0 &&
                RegOverridePredefKey(HKEY_LOCAL_MACHINE, machine.get()) == 0,
            "redirect the registry");
    SetText(HKEY_CURRENT_USER, LR"(Software\Microsoft\Windows\CurrentVersion\Explorer\User Shell Folders)",
            L"AppData", appData.path);
}

Sandbox::~Sandbox()
{
    RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
    RegOverridePredefKey(HKEY_LOCAL_MACHINE, nullptr);
    RegDeleteTreeW(HKEY_CURRENT_USER, home.c_str());
}

std::vector<std::wstring> ReadLogLines(const std::wstring& path)
{
    const std::string bytes = ContentOf(path).value_or("");
    const std::wstring_view text{reinterpret_cast<const wchar_t*>(bytes.data()), bytes.size() / 2};
    Require(text.empty() || text.ends_with(L"\r\n"), "find a line end at the end of the log");

    std::vector<std::wstring> lines;
    for (size_t start = 0, end; (end = text.find(L"\r\n", start)) != text.npos; start = end + 2)
        lines.emplace_back(text.substr(start, end - start));
    return lines;
}

std::vector<std::wstring> ReadLogMessages(const std::wstring& path)
{
    std::vector<std::wstring> lines = ReadLogLines(path);
    for (std::wstring& line : lines)
        line.erase(0, line.find(L") ") + 2);
    return lines;
}

} // namespace quarn::test
