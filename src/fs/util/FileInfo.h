#pragma once

#include "core/StdAfx.h"

#include <string>
#include <vector>

namespace quarn
{

// A named data stream; the name has no ':' before it and no ":$DATA" after it.
struct StreamEntry
{
    std::wstring name;
    int64_t size;
};

// What the file system knows about a path. The path counts as found only when its last component is
// spelt exactly as on disk; if just the letter case differs, `information` is filled all the same.
class FileInfo
{
public:
    // Runs Query.
    explicit FileInfo(std::wstring path);

    bool Query();

    // Lists the named streams that are not empty.
    [[nodiscard]] bool QueryStreams();

    const std::wstring path;
    DWORD error = ERROR_SUCCESS;
    std::vector<StreamEntry> streams;
    BY_HANDLE_FILE_INFORMATION information{};

private:
    DWORD QueryBySearch();
    DWORD QueryByHandle();
    DWORD CheckName(const wchar_t* nameOnDisk) const;
};

// Empty on failure.
std::wstring GetPathOnDiskByHandle(HANDLE handle);

bool IsHandleDeletePending(HANDLE handle) noexcept;

// Whether both paths lead to one file, however they are spelt. False when either can't be examined.
bool IsSameFile(const std::wstring& first, const std::wstring& second) noexcept;

} // namespace quarn
