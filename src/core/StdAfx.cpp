#include "core/StdAfx.h"

#include "core/Product.h"

#include <cstdio>
#include <utility>

namespace quarn
{

void FailConsistencyCheck(const char* source, int line) noexcept
{
    constexpr int PackedVersion = QUARN_VERSION_MAJOR << 24 | QUARN_VERSION_MINOR << 16 | QUARN_VERSION_PATCH;
    std::fprintf(stderr, "\nassert failed %s:%d (%d)\n", source, line, PackedVersion);
    std::fflush(stderr);

    // A real access fault, so that the crash dump shows the stack of the failed check.
    volatile int* volatile nowhere = nullptr;
    *nowhere = 0;
    __builtin_trap();
}

void* CheckedMalloc(uint64_t size) noexcept
{
    void* const block = std::in_range<size_t>(size) ? std::malloc(static_cast<size_t>(size)) : nullptr;
    ConsistencyCheck(block != nullptr);
    return block;
}

void* CheckedRealloc(void* pointer, uint64_t size) noexcept
{
    void* const block =
        std::in_range<size_t>(size) ? std::realloc(pointer, static_cast<size_t>(size)) : nullptr;
    ConsistencyCheck(block != nullptr);
    return block;
}

} // namespace quarn
