#pragma once

#include <zlib.h>

#include <ioapi.h>

#include <cstdint>

namespace quarn
{

// Bytes that minizip reads as if they were a file. It doesn't own them.
struct MemoryStream
{
    const uint8_t* base = nullptr;
    uint64_t size = 0;
    const uint8_t* position = nullptr; // always from `base` to `base + size`
    int32_t errorFlag = 0;
};

// minizip's file functions for it. The "path" to open is the address of a MemoryStream.
zlib_filefunc64_def GetMemoryFileFunctions();

} // namespace quarn
