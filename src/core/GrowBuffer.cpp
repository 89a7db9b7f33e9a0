#include "core/GrowBuffer.h"

#include <cstring>
#include <utility>

namespace quarn
{

GrowBuffer::GrowBuffer(uint64_t firstCapacity, size_t elementSize) noexcept
{
    if (firstCapacity != 0)
        Reallocate(firstCapacity, elementSize);
}

GrowBuffer::GrowBuffer(GrowBuffer&& other) noexcept
    : data(std::exchange(other.data, nullptr)), capacity(std::exchange(other.capacity, 0)),
      length(std::exchange(other.length, 0))
{
}

GrowBuffer::~GrowBuffer()
{
    Free();
}

void GrowBuffer::Append(const void* source, uint64_t count, size_t elementSize) noexcept
{
    if (count != 0)
        std::memcpy(Reserve(count, elementSize), source, static_cast<size_t>(count) * elementSize);
}

void* GrowBuffer::Reserve(uint64_t count, size_t elementSize) noexcept
{
    const uint64_t needed = count > UINT64_MAX - length ? UINT64_MAX : length + count;
    if (needed > capacity)
        Reallocate(GrownCapacity(capacity, needed), elementSize);
    return static_cast<char*>(data) + static_cast<size_t>(std::exchange(length, needed)) * elementSize;
}

void GrowBuffer::Reallocate(uint64_t newCapacity, size_t elementSize) noexcept
{
    data = CheckedRealloc(data, ByteCount(newCapacity, elementSize));
    capacity = newCapacity;
}

void GrowBuffer::Free() noexcept
{
    std::free(std::exchange(data, nullptr));
    capacity = length = 0;
}

void* GrowBuffer::DetachStorage(size_t elementSize) noexcept
{
    if (length == 0)
        Free();
    else
        Reallocate(std::max(length, MinimumCapacity), elementSize);
    capacity = length = 0;
    return std::exchange(data, nullptr);
}

} // namespace quarn
