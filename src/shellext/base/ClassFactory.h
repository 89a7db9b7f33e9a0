#pragma once

#include "shellext/base/ClassIds.h"
#include "shellext/base/ComObject.h"

#include <span>

namespace quarn
{

template <class T>
class ClassFactory final : public IClassFactory, private RefCountedObject
{
public:
    STDMETHODIMP QueryInterface(REFIID interfaceId, void** result) override
    {
        return AnswerQuery(interfaceId == IID_IUnknown || interfaceId == IID_IClassFactory ? this : nullptr,
                           result);
    }

    STDMETHODIMP_(ULONG) AddRef() override { return ++referenceCount; }
    STDMETHODIMP_(ULONG) Release() override { return ReleaseReference(this, referenceCount); }

    STDMETHODIMP CreateInstance(IUnknown* outer, REFIID interfaceId, void** result) override
    {
        if (!result)
            return E_POINTER;
        *result = nullptr;
        return outer ? CLASS_E_NOAGGREGATION : CreateAndQuery<T>(interfaceId, result);
    }

    // The first class request has pinned the DLL, so there is nothing to lock.
    STDMETHODIMP LockServer(BOOL) override { return S_OK; }

    virtual ~ClassFactory() = default;

private:
    ReferenceCount referenceCount = 0;
};

// One class identifier that a DLL answers.
struct ServedClass
{
    ClassIndex index;
    HRESULT (*createFactory)(REFIID interfaceId, void** result);
};

template <class T>
constexpr ServedClass Serve(ClassIndex index)
{
    return {index, CreateAndQuery<ClassFactory<T>>};
}

// Pins the DLL, fills ModulePath and starts the log, once in a process; concurrent callers wait for it.
void RunFirstCallStartup();

// The body of DllGetClassObject. Every call makes a new factory.
HRESULT GetClassObject(std::span<const ServedClass> classes, REFCLSID classId, REFIID interfaceId,
                       void** result) noexcept;

} // namespace quarn
