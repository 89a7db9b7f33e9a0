#include "fs/util/QuarnHandle.h"

#include "util/utilexternal.h"

namespace quarn
{
namespace
{

// The record that makes a read or write start at an offset. Our handles are synchronous, so the call
// has finished when it returns.
class Position
{
public:
    explicit Position(std::optional<uint64_t> offset) : given(offset.has_value())
    {
        record.Offset = static_cast<DWORD>(offset.value_or(0));
        record.OffsetHigh = static_cast<DWORD>(offset.value_or(0) >> 32);
    }

    OVERLAPPED* get() { return given ? &record : nullptr; }

private:
    OVERLAPPED record{};
    bool given;
};

struct Content
{
    HeapPtr<char> bytes;
    uint32_t size = 0;
};

// Nothing when the source can't be opened or read whole.
std::optional<Content> ReadContent(QuarnHandle& source)
{
    if (!source.Open(OpenMode::Read))
        return std::nullopt;
    const ScopeExit close{[&] { source.Close(); }};

    const uint64_t size = source.GetSize();
    if (size == 0)
    {
        // GetSize also gives 0 when it fails; data must not pass for an empty source then.
        char probe;
        const bool isEmpty = source.Read(&probe, 1) == 0 && source.lastError == ERROR_SUCCESS;
        return isEmpty ? std::optional{Content{}} : std::nullopt;
    }
    if (size > UINT32_MAX)
        return std::nullopt;

    Content content{HeapPtr<char>{static_cast<char*>(std::malloc(static_cast<size_t>(size)))},
                    static_cast<uint32_t>(size)};
    if (!content.bytes || source.Read(content.bytes.get(), size) != size)
        return std::nullopt;
    return content;
}

// On failure the thread's last error tells why.
bool CanReadWhole(const wchar_t* path)
{
    constexpr DWORD PieceSize = 64 * 1024;
    const HeapPtr<char> piece = CheckedArray<char>(PieceSize);
    const UniqueFile file = OpenFileByMode(path, OpenMode::Read);
    for (DWORD read; file && ReadFile(file.get(), piece.get(), PieceSize, &read, nullptr);)
    {
        if (read == 0)
            return true;
    }
    return false;
}

} // namespace

std::wstring QuarnHandle::GetName() const
{
    return GetFileNamePart(path.c_str());
}

void QuarnHandle::Close()
{
    osHandle.release();
    openMode = OpenMode::None;
    lastError = ERROR_SUCCESS;
}

bool QuarnHandle::KeepError(bool succeeded)
{
    if (!succeeded)
        lastError = GetLastError();
    return succeeded;
}

bool QuarnHandle::OpenOsHandle(const std::wstring& name, OpenMode mode, bool noBuffering)
{
    CloseOsHandle();
    openMode = mode;
    osHandle = OpenFileByMode(name.c_str(), mode, noBuffering);
    return KeepError(static_cast<bool>(osHandle));
}

void QuarnHandle::CloseOsHandle()
{
    osHandle.reset();
    QuarnHandle::Close();
}

bool QuarnHandle::SeekOsHandle(uint64_t offset)
{
    if (!osHandle)
        return false;

    // The failure value is also a valid low half of a position; only the last error tells them apart.
    auto high = static_cast<LONG>(offset >> 32);
    SetLastError(ERROR_SUCCESS);
    const DWORD low = SetFilePointer(osHandle.get(), static_cast<LONG>(offset), &high, FILE_BEGIN);
    lastError = low == INVALID_SET_FILE_POINTER ? GetLastError() : ERROR_SUCCESS;
    return lastError == ERROR_SUCCESS;
}

bool QuarnHandle::ResizeOsHandle(uint64_t size)
{
    FILE_END_OF_FILE_INFO end;
    end.EndOfFile.QuadPart = static_cast<LONGLONG>(size);
    return osHandle &&
           KeepError(SetFileInformationByHandle(osHandle.get(), FileEndOfFileInfo, &end, sizeof end));
}

uint32_t QuarnHandle::ReadOsHandle(void* buffer, uint64_t count, std::optional<uint64_t> offset)
{
    DWORD read = 0;
    if (osHandle)
        KeepError(ReadFile(osHandle.get(), buffer, static_cast<DWORD>(count), &read, Position{offset}.get()));
    return read;
}

uint32_t QuarnHandle::WriteOsHandle(const void* data, uint64_t count, std::optional<uint64_t> offset)
{
    DWORD written = 0;
    if (osHandle)
        KeepError(
            WriteFile(osHandle.get(), data, static_cast<DWORD>(count), &written, Position{offset}.get()));
    return written;
}

bool QuarnHandle::FlushOsHandle()
{
    return osHandle && FlushFileBuffers(osHandle.get());
}

bool QuarnHandle::CopyFileTo(const std::wstring& name, const std::wstring& source)
{
    // CopyFileW empties the target before it reads.
    return KeepErrorIfClosed((!IsExistingFile(name.c_str()) || CanReadWhole(source.c_str())) &&
                             CopyFileW(source.c_str(), name.c_str(), FALSE));
}

bool QuarnHandle::CopyContent(QuarnHandle& source, bool keepStreams)
{
    // The source is read before the target is touched, so a bad source costs the target nothing:
    // CreateNew only makes a missing one.
    const std::optional<Content> content = ReadContent(source);
    if (!content)
    {
        static_cast<void>(Open(OpenMode::CreateNew));
        Close();
        return false;
    }
    if (!Open(keepStreams ? OpenMode::OpenOrCreate : OpenMode::Overwrite))
        return false;

    const bool copied = (!keepStreams || SetSize(0)) && content->size > 0 &&
                        Write(content->bytes.get(), content->size) == content->size && Flush();
    Close();
    return copied;
}

} // namespace quarn
