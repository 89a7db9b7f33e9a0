#pragma once

#include <cstdint>

namespace quarn
{

enum class BlobError : int32_t
{
    None = 0,
    NotLoaded = 1,
    NotFound = 2,
    Empty = 3,
};

// Read-only bytes that know whether they could be loaded. Held by shared pointer.
class DataContainer
{
public:
    virtual ~DataContainer() = default;
    virtual const uint8_t* Data() const = 0;
    virtual uint64_t Size() const = 0;
    virtual BlobError Error() const = 0;

    // Forgets the bytes and frees what holds them.
    virtual int32_t Release() = 0;
};

} // namespace quarn
