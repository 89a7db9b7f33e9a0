#include "support/Extension.h"

#include "support/Application.h"
#include "util/utilexternal.h"

#include <shlwapi.h>

#include <algorithm>

namespace quarn::test
{

std::wstring ClassIdText(Class which)
{
    return L"{7C4D2E0" + std::to_wstring(static_cast<int>(which)) + L"-A913-0004-0602-6B1F08E3D254}";
}

CLSID ClassId(Class which)
{
    CLSID id;
    Require(IIDFromString(ClassIdText(which).c_str(), &id) == S_OK, "read a class identifier");
    return id;
}

std::wstring ShippedPath(const wchar_t* dll)
{
    std::wstring path = QUARN_DIST_DIR L"/" + std::wstring{dll};
    std::ranges::replace(path, L'/', L'\\');
    return path;
}

bool RunRegsvr32(const std::wstring& options, const wchar_t* dll)
{
    return RunProgram(L"regsvr32.exe /s " + options + L" \"" + ShippedPath(dll) + L'"');
}

Extension::Extension(const wchar_t* dll, const std::wstring& location)
    : path(location.empty() ? folder / dll : location)
{
    Require(CreateDirectoryRecursive(path.c_str()) &&
                CopyFileW(ShippedPath(dll).c_str(), path.c_str(), FALSE),
            "copy a shipped DLL");
    module.reset(LoadLibraryW(path.c_str()));
    Require(static_cast<bool>(module), "load a shipped DLL");
}

HRESULT Extension::Install(BOOL install, const wchar_t* commandLine) const
{
    return Export<decltype(&DllInstall)>("DllInstall")(install, commandLine);
}

HRESULT Extension::GetClassObject(Class which, REFIID interfaceId, void** result) const
{
    return Export<LPFNGETCLASSOBJECT>("DllGetClassObject")(ClassId(which), interfaceId, result);
}

ComPtr<IClassFactory> Extension::Factory(Class which) const
{
    ComPtr<IClassFactory> factory;
    Require(GetClassObject(which, IID_IClassFactory, &factory) == S_OK, "get a class factory");
    return factory;
}

} // namespace quarn::test
