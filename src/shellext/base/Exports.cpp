// The entry point and the exports that both DLLs share. Each adds its own DllGetClassObject.
#include "core/OwnedString.h"
#include "core/Product.h"
#include "shellext/base/ComObject.h"
#include "shellext/base/Logger.h"
#include "shellext/base/ModuleState.h"
#include "shellext/base/Registration.h"

#include <shlwapi.h>

using namespace quarn;

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, void*)
{
    if (reason == DLL_PROCESS_ATTACH)
        ModuleHandle = instance;
    else if (reason == DLL_PROCESS_DETACH)
        ShutdownLogger();
    return TRUE;
}

// Registration needs to know its scope, which only DllInstall can be told.
STDAPI DllRegisterServer()
{
    return S_OK;
}

STDAPI DllUnregisterServer()
{
    return S_OK;
}

STDAPI DllInstall(BOOL install, const wchar_t* commandLine)
{
    return GuardComCall([&] {
        if (ToWString(commandLine) == L"S")
            RegistryRoot = HKEY_LOCAL_MACHINE;
        return (install ? WriteRegistration() : RemoveRegistration()) ? S_OK : E_FAIL;
    });
}

STDAPI GetExtVersion(int32_t* version)
{
    if (!version)
        return E_POINTER;
    *version = QUARN_VERSION_MAJOR;
    return S_OK;
}
