#include "fs/util/FileOpen.h"

#include <iterator>

namespace quarn
{
namespace
{

struct OpenParameters
{
    DWORD access;
    DWORD disposition;
    DWORD flags;
};

constexpr DWORD ReadWrite = GENERIC_READ | GENERIC_WRITE;

// In the order of OpenMode.
constexpr OpenParameters OpenModeTable[] = {
    {GENERIC_READ, OPEN_EXISTING, 0}, {ReadWrite, OPEN_ALWAYS, 0},
    {ReadWrite, CREATE_ALWAYS, 0},    {0, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS},
    {GENERIC_WRITE, OPEN_ALWAYS, 0},  {ReadWrite, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS},
    {ReadWrite, CREATE_NEW, 0},
};

} // namespace

UniqueFile OpenFileByMode(const wchar_t* path, OpenMode mode, bool noBuffering) noexcept
{
    if (static_cast<size_t>(mode) >= std::size(OpenModeTable))
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return {};
    }

    const OpenParameters& row = OpenModeTable[static_cast<size_t>(mode)];
    const DWORD flags = FILE_ATTRIBUTE_NORMAL | row.flags | (noBuffering ? FILE_FLAG_NO_BUFFERING : 0);
    UniqueFile file{CreateFileW(path, row.access, ShareAll, nullptr, row.disposition, flags, nullptr)};
    if (file && mode == OpenMode::Append && !SetFilePointerEx(file.get(), {}, nullptr, FILE_END))
    {
        const DWORD error = GetLastError();
        file.reset();
        SetLastError(error);
    }
    return file;
}

HeapPtr<char> ReadWholeFile(const wchar_t* path, uint64_t& size) noexcept
{
    size = 0;
    const UniqueFile file = OpenFileByMode(path, OpenMode::Read);
    LARGE_INTEGER fileSize;
    if (!file || !GetFileSizeEx(file.get(), &fileSize) || fileSize.QuadPart >= MAXDWORD)
        return nullptr;

    const DWORD length = fileSize.LowPart;
    HeapPtr<char> content{static_cast<char*>(std::malloc(length + 1))};
    DWORD read = 0;
    if (!content || !ReadFile(file.get(), content.get(), length, &read, nullptr) || read != length)
        return nullptr;

    content[length] = '\0';
    size = length;
    return content;
}

} // namespace quarn
