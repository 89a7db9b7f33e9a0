// Owners of Win32 handles.
#pragma once

#include "core/StdAfx.h"

#include <utility>

namespace quarn
{

// Owns one handle and gives it to `Close` in the end. `NoneValue` stands for "no handle".
template <class Handle, auto Close, intptr_t NoneValue = 0>
class UniqueResource
{
public:
    UniqueResource() = default;
    explicit UniqueResource(Handle handle) noexcept : handle(handle) {}
    UniqueResource(UniqueResource&& other) noexcept : handle(other.release()) {}
    ~UniqueResource() { reset(); }

    UniqueResource& operator=(UniqueResource&& other) noexcept
    {
        reset(other.release());
        return *this;
    }

    explicit operator bool() const noexcept { return handle != None(); }
    Handle get() const noexcept { return handle; }
    Handle release() noexcept { return std::exchange(handle, None()); }

    void reset(Handle replacement = None()) noexcept
    {
        if (const Handle old = std::exchange(handle, replacement); old != None())
            Close(old);
    }

    // For functions that hand a handle out through a pointer.
    Handle* put() noexcept
    {
        reset();
        return &handle;
    }

private:
    static Handle None() noexcept { return reinterpret_cast<Handle>(NoneValue); }

    Handle handle = None();
};

using UniqueHandle = UniqueResource<HANDLE, CloseHandle>;
using UniqueFile = UniqueResource<HANDLE, CloseHandle, -1>;
using UniqueSearch = UniqueResource<HANDLE, FindClose, -1>;
using UniqueKey = UniqueResource<HKEY, RegCloseKey>;
using UniqueModule = UniqueResource<HMODULE, FreeLibrary>;
using UniqueIcon = UniqueResource<HICON, DestroyIcon>;
using UniqueBitmap = UniqueResource<HBITMAP, DeleteObject>;

// Runs an action when its scope ends, however it ends.
template <class Action>
class ScopeExit
{
public:
    explicit ScopeExit(Action action) : action(std::move(action)) {}
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;
    ~ScopeExit() { action(); }

private:
    Action action;
};

} // namespace quarn
