// What all of our code builds on: Windows' own declarations, the consistency check and allocation.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

// Ends the process unless the condition holds. Only for states that callers guarantee never to
// produce, and for exhausted memory: never for anything that input can bring about.
#define ConsistencyCheck(condition) ((condition) ? void() : ::quarn::FailConsistencyCheck(__FILE__, __LINE__))

namespace quarn
{

[[noreturn]] void FailConsistencyCheck(const char* source, int line) noexcept;

// Like malloc and realloc, but they return only with memory. A size beyond the address space counts
// as exhausted memory.
[[nodiscard]] void* CheckedMalloc(uint64_t size) noexcept;
[[nodiscard]] void* CheckedRealloc(void* pointer, uint64_t size) noexcept;

// The bytes of `count` elements; saturates, so that an absurd count fails to be allocated.
constexpr uint64_t ByteCount(uint64_t count, size_t elementSize)
{
    return count > UINT64_MAX / elementSize ? UINT64_MAX : count * elementSize;
}

struct HeapDeleter
{
    void operator()(void* pointer) const noexcept { std::free(pointer); }
};

// Owns a block of the runtime heap.
template <class T>
using HeapPtr = std::unique_ptr<T[], HeapDeleter>;

// Uninitialised room for `count` elements, from CheckedMalloc.
template <class T>
HeapPtr<T> CheckedArray(uint64_t count) noexcept
{
    return HeapPtr<T>{static_cast<T*>(CheckedMalloc(ByteCount(count, sizeof(T))))};
}

// Base of the records whose `new` goes through CheckedMalloc.
struct CheckedNew
{
    static void* operator new(size_t size) { return CheckedMalloc(size); }
    static void operator delete(void* pointer) { std::free(pointer); }
};

// The same for standard containers.
template <class T>
struct CheckedAllocator
{
    using value_type = T;

    CheckedAllocator() = default;
    template <class Other>
    CheckedAllocator(const CheckedAllocator<Other>&) noexcept
    {
    }

    T* allocate(size_t count) { return CheckedArray<T>(count).release(); }
    void deallocate(T* pointer, size_t) { std::free(pointer); }
    bool operator==(const CheckedAllocator&) const = default;
};

} // namespace quarn
