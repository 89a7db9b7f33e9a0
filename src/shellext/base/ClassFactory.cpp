#include "shellext/base/ClassFactory.h"

#include "shellext/base/ModuleState.h"
#include "util/utilexternal.h"

namespace quarn
{
namespace
{

// Windows frees a COM server at CoUninitialize, even one without DllCanUnloadNow. A sender thread may still
// be running then, and each new load would cost the host a TLS index and handles that the linked-in runtime
// never gives back. Pinning can't fail for the module that is running.
void PinModule()
{
    HMODULE module;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                       reinterpret_cast<const wchar_t*>(&PinModule), &module);
}

} // namespace

void RunFirstCallStartup()
{
    // A local static, because its initialiser is tried again after an exception; MinGW's
    // std::call_once would hang then.
    [[maybe_unused]] static const bool done = [] {
        PinModule();
        if (ModulePath.empty())
            ModulePath = GetModulePath(ModuleHandle);
        StartLogger();
        return true;
    }();
}

HRESULT GetClassObject(std::span<const ServedClass> classes, REFCLSID classId, REFIID interfaceId,
                       void** result) noexcept
{
    if (result)
        *result = nullptr;

    return GuardComCall([&] {
        RunFirstCallStartup();
        if (!result)
            return E_POINTER;

        for (const ServedClass& served : classes)
        {
            if (classId == MakeClassId(served.index))
                return served.createFactory(interfaceId, result);
        }
        return CLASS_E_CLASSNOTAVAILABLE;
    });
}

} // namespace quarn
