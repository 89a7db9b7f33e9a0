#pragma once

#include "core/UniqueResource.h"

namespace quarn
{

// We never keep anyone else from using a file.
inline constexpr DWORD ShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

enum class OpenMode : int32_t
{
    None = -1,
    Read = 0,
    OpenOrCreate = 1,
    Overwrite = 2,
    Query = 3, // no access to the data; opens folders too
    Append = 4,
    Modify = 5, // opens folders too
    CreateNew = 6,
};

// CreateNew has write access but is not counted here.
constexpr bool IsWriteMode(OpenMode mode)
{
    return mode == OpenMode::OpenOrCreate || mode == OpenMode::Overwrite || mode == OpenMode::Append ||
           mode == OpenMode::Modify;
}

// On failure the thread's last error tells why.
[[nodiscard]] UniqueFile OpenFileByMode(const wchar_t* path, OpenMode mode,
                                        bool noBuffering = false) noexcept;

// The file's bytes followed by a NUL that `size` doesn't count. Null, with size 0, on any failure and
// for a file of 4 GiB or more.
[[nodiscard]] HeapPtr<char> ReadWholeFile(const wchar_t* path, uint64_t& size) noexcept;

} // namespace quarn
