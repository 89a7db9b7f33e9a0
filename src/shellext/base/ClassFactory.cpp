#include "shellext/base/ClassFactory.h"

#include "shellext/base/ModuleState.h"
#include "util/utilexternal.h"

namespace quarn
{

void RunFirstCallStartup()
{
    // A local static, because its initialiser is tried again after an exception; MinGW's
    // std::call_once would hang then.
    [[maybe_unused]] static const bool done = [] {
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
