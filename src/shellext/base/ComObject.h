// What every COM object of ours is built from.
#pragma once

#include "shellext/base/Logger.h"

#include <unknwn.h>

#include <atomic>
#include <memory>
#include <new>

namespace quarn
{

// Runs the body of an export, a COM method or a thread. No exception may reach the host.
template <class Body>
HRESULT GuardComCall(Body body) noexcept
{
    try
    {
        return body();
    }
    catch (const std::bad_alloc&)
    {
        return E_OUTOFMEMORY;
    }
    catch (...)
    {
        return E_FAIL;
    }
}

// Re-reads the logging switch whenever an object comes or goes, so a change needs no restart of the host.
class RefCountedObject
{
public:
    RefCountedObject() noexcept { RefreshLoggingSwitch(); }
    RefCountedObject(const RefCountedObject&) = delete;
    RefCountedObject& operator=(const RefCountedObject&) = delete;
    ~RefCountedObject() { RefreshLoggingSwitch(); }
};

// 0 in a new object; its first QueryInterface takes the first reference.
using ReferenceCount = std::atomic<LONG>;

// The body of Release.
template <class Object>
ULONG ReleaseReference(Object* object, ReferenceCount& count) noexcept
{
    const LONG left = --count;
    if (left == 0)
        delete object;
    return static_cast<ULONG>(left);
}

// The end of QueryInterface: hands `found` out with a reference, or refuses when it is null.
inline HRESULT AnswerQuery(IUnknown* found, void** result) noexcept
{
    if (!result)
        return E_POINTER;
    *result = found;
    if (!found)
        return E_NOINTERFACE;
    found->AddRef();
    return S_OK;
}

// Makes an object and hands out one of its interfaces; an object that refuses is destroyed again.
template <class Object>
HRESULT CreateAndQuery(REFIID interfaceId, void** result) noexcept
{
    return GuardComCall([&] {
        auto object = std::make_unique<Object>();
        const HRESULT status = object->QueryInterface(interfaceId, result);
        if (SUCCEEDED(status))
            object.release();
        return status;
    });
}

} // namespace quarn
