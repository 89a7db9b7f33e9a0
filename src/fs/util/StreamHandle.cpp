#include "fs/util/StreamHandle.h"

#include "fs/util/Handle.h"

namespace quarn
{

StreamHandle::StreamHandle(const PathVector& pathVector)
    : QuarnHandle(pathVector.Join(pathVector.separator)),
      streamName(pathVector.empty() ? L"" : pathVector.back()),
      filePath(pathVector.size() > 1 ? pathVector.Join(pathVector.separator, pathVector.size() - 1) : L"")
{
}

// Without a file, Windows would take ":name" for a stream of the current folder. No name at all makes
// every call fail instead.
std::wstring StreamHandle::UsableName() const
{
    return filePath.empty() ? std::wstring{} : GetSystemPath();
}

bool StreamHandle::SetSize(uint64_t size)
{
    if (!IsWriteMode(openMode) || !ResizeOsHandle(size))
        return false;
    lastError = ERROR_SUCCESS;
    return true;
}

uint64_t StreamHandle::GetSize() const
{
    const UniqueFile stream = OpenFileByMode(UsableName().c_str(), OpenMode::Read);
    LARGE_INTEGER size;
    return stream && GetFileSizeEx(stream.get(), &size) ? static_cast<uint64_t>(size.QuadPart) : 0;
}

bool StreamHandle::Open(OpenMode mode, bool noBuffering)
{
    return OpenOsHandle(UsableName(), mode, noBuffering);
}

uint32_t StreamHandle::ReadAt(void* buffer, uint64_t count, uint64_t offset)
{
    return ReadOsHandle(buffer, count, offset);
}

uint32_t StreamHandle::Write(const void* data, uint64_t count)
{
    return IsWriteMode(openMode) && count > 0 ? WriteOsHandle(data, count, std::nullopt) : 0;
}

uint32_t StreamHandle::WriteAt(const void* data, uint64_t count, uint64_t offset)
{
    return IsWriteMode(openMode) && count > 0 ? WriteOsHandle(data, count, offset) : 0;
}

bool StreamHandle::CopyFrom(const std::wstring& source, HandleType sourceType)
{
    if (sourceType == HandleType::File)
        return CopyFileTo(UsableName(), source);
    return CopyContent(*CreateHandle(PathVector{source}, sourceType));
}

bool StreamHandle::Delete(bool)
{
    return KeepErrorIfClosed(DeleteFileW(UsableName().c_str()));
}

} // namespace quarn
