// The registry as the extensions see it.
#pragma once

#include "core/UniqueResource.h"
#include "support/Files.h"

#include <map>

namespace quarn::test
{

inline constexpr wchar_t ApplicationKey[] = LR"(Software\Corvane\Quarn)";
inline constexpr wchar_t UninstallKey[] =
    LR"(Software\Microsoft\Windows\CurrentVersion\Uninstall\Corvane Quarn)";

UniqueKey MakeKey(HKEY root, const std::wstring& subkey, DWORD options = REG_OPTION_NON_VOLATILE);
void SetValue(HKEY root, const std::wstring& subkey, const wchar_t* name, DWORD type, std::string_view bytes);
void SetText(HKEY root, const std::wstring& subkey, const wchar_t* name, const std::wstring& text,
             DWORD type = REG_SZ);

void SetSwitch(const wchar_t* name, DWORD value, HKEY root = HKEY_CURRENT_USER);
void SetInstallLocation(HKEY root, const std::wstring& folder);

// Every value below a key, as "key|name" and its text. It fails on any that is no proper REG_SZ.
using RegistryDump = std::map<std::wstring, std::wstring>;
RegistryDump DumpRegistry(HKEY root, const std::wstring& subkey);

// Gives this process an empty HKEY_CURRENT_USER and HKEY_LOCAL_MACHINE and its own application-data folder.
class Sandbox
{
public:
    Sandbox();
    ~Sandbox();

    std::wstring LogFolder() const { return appData / L"Corvane Quarn"; }

private:
    const TempFolder appData;
    const std::wstring home;
};

// The lines of a log file, without their line ends.
std::vector<std::wstring> ReadLogLines(const std::wstring& path);

// The same without time and process.
std::vector<std::wstring> ReadLogMessages(const std::wstring& path);

} // namespace quarn::test
