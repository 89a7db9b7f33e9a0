#pragma once

#include "core/StdAfx.h"

#include <algorithm>
#include <string_view>

namespace quarn
{

inline constexpr uint64_t MinimumCapacity = 16;

// The capacity that a full array grows to when it must hold `needed` elements.
constexpr uint64_t GrownCapacity(uint64_t capacity, uint64_t needed)
{
    return std::max({needed, capacity * 2, MinimumCapacity});
}

// A growing heap buffer that owns `data`. It does not keep its element size: the owner passes the
// same one to every operation. `capacity` and `length` count elements.
struct GrowBuffer
{
    void* data = nullptr;
    uint64_t capacity = 0;
    uint64_t length = 0;

    GrowBuffer() = default;
    explicit GrowBuffer(uint64_t firstCapacity, size_t elementSize = 1) noexcept;
    GrowBuffer(GrowBuffer&& other) noexcept;
    ~GrowBuffer();

    void Append(const void* source, uint64_t count, size_t elementSize) noexcept;
    void Append(std::string_view bytes) noexcept { Append(bytes.data(), bytes.size(), 1); }

    // Adds `count` elements for the caller to fill and gives the first of them.
    [[nodiscard]] void* Reserve(uint64_t count, size_t elementSize) noexcept;

    // Hands the storage over, null when there is no element, and leaves the buffer empty.
    template <class Element = char>
    [[nodiscard]] HeapPtr<Element> Detach() noexcept
    {
        return HeapPtr<Element>{static_cast<Element*>(DetachStorage(sizeof(Element)))};
    }

    // The content of a byte buffer.
    std::string_view View() const noexcept
    {
        return {static_cast<const char*>(data), static_cast<size_t>(length)};
    }

protected:
    void Reallocate(uint64_t newCapacity, size_t elementSize) noexcept;
    void Free() noexcept;

private:
    void* DetachStorage(size_t elementSize) noexcept;
};

} // namespace quarn
