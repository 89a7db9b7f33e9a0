#pragma once

#include "core/StdAfx.h"

#include <utility>

namespace quarn
{

inline void DeleteLock(CRITICAL_SECTION* section) noexcept
{
    DeleteCriticalSection(section);
}

// A critical section that lives as long as its owner. The thread that holds it may enter it again.
struct CriticalSection : CRITICAL_SECTION
{
    CriticalSection() noexcept { InitializeCriticalSection(this); }
    CriticalSection(const CriticalSection&) = delete;
    CriticalSection& operator=(const CriticalSection&) = delete;
    ~CriticalSection() { DeleteLock(this); }
};

// Holds a critical section that it does not own; with a null section it locks nothing.
class ScopedLock
{
public:
    explicit ScopedLock(CRITICAL_SECTION* section) noexcept : section(section), held(section != nullptr)
    {
        if (held)
            EnterCriticalSection(section);
    }

    ScopedLock(const ScopedLock&) = delete;
    ScopedLock& operator=(const ScopedLock&) = delete;
    ~ScopedLock() { Unlock(); }

    void Unlock() noexcept
    {
        if (std::exchange(held, false))
            LeaveCriticalSection(section);
    }

private:
    CRITICAL_SECTION* section;
    bool held;
};

} // namespace quarn
