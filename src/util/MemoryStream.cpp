#include "util/MemoryStream.h"

#include <algorithm>

namespace quarn
{
namespace
{

MemoryStream& StreamOf(void* stream)
{
    return *static_cast<MemoryStream*>(stream);
}

void* MemFileOpen(void*, const void* path, int)
{
    return const_cast<void*>(path);
}

ZPOS64_T MemFileTell(void*, void* stream)
{
    return static_cast<ZPOS64_T>(StreamOf(stream).position - StreamOf(stream).base);
}

uLong MemFileRead(void* opaque, void* stream, void* buffer, uLong wanted)
{
    MemoryStream& memory = StreamOf(stream);
    const auto count =
        static_cast<uLong>(std::min<uint64_t>(wanted, memory.size - MemFileTell(opaque, stream)));
    std::copy_n(memory.position, count, static_cast<uint8_t*>(buffer));
    memory.position += count;
    return count;
}

uLong MemFileWrite(void*, void*, const void*, uLong)
{
    return 0;
}

// The offsets come from the archive. One that leads outside it leads to its end, where reads give nothing.
long MemFileSeek(void* opaque, void* stream, ZPOS64_T offset, int origin)
{
    MemoryStream& memory = StreamOf(stream);
    if (origin == ZLIB_FILEFUNC_SEEK_CUR)
        offset += MemFileTell(opaque, stream);
    else if (origin == ZLIB_FILEFUNC_SEEK_END)
        offset += memory.size;
    memory.position = memory.base + std::min<uint64_t>(offset, memory.size);
    return 0;
}

int MemFileClose(void*, void*)
{
    return 0;
}

int MemFileTestError(void*, void* stream)
{
    return StreamOf(stream).errorFlag;
}

} // namespace

zlib_filefunc64_def GetMemoryFileFunctions()
{
    return {MemFileOpen, MemFileRead,  MemFileWrite,     MemFileTell,
            MemFileSeek, MemFileClose, MemFileTestError, nullptr};
}

} // namespace quarn
