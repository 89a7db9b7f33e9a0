#include "fs/util/Handle.h"

#include "fs/util/FolderHandle.h"
#include "fs/util/StreamHandle.h"
#include "fs/util/SymlinkHandle.h"
#include "util/DynamicImports.h"

namespace quarn
{

int64_t FileHandle::GetModificationTime() const
{
    return FileTimeToUnixTime(FileInfo{path}.information.ftLastWriteTime);
}

uint64_t FileHandle::GetSize() const
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data))
        return 0;
    return uint64_t{data.nFileSizeHigh} << 32 | data.nFileSizeLow;
}

bool FileHandle::Open(OpenMode mode, bool noBuffering)
{
    if (OpenOsHandle(path, mode, noBuffering))
        return true;
    if (!IsWriteMode(mode) || lastError != ERROR_ACCESS_DENIED)
        return false;

    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) &&
           SetFileAttributesW(path.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY) &&
           OpenOsHandle(path, mode, noBuffering);
}

uint32_t FileHandle::Read(void* buffer, uint64_t count)
{
    return ReadOsHandle(buffer, count, std::nullopt);
}

uint32_t FileHandle::ReadAt(void* buffer, uint64_t count, uint64_t offset)
{
    return ReadOsHandle(buffer, count, offset);
}

uint32_t FileHandle::Write(const void* data, uint64_t count)
{
    return WriteOsHandle(data, count, std::nullopt);
}

uint32_t FileHandle::WriteAt(const void* data, uint64_t count, uint64_t offset)
{
    return WriteOsHandle(data, count, offset);
}

bool FileHandle::CopyFrom(const std::wstring& source, HandleType sourceType)
{
    if (sourceType == HandleType::File)
        return CopyFileTo(path, source);
    if (sourceType != HandleType::Stream)
        return false;

    StreamHandle stream{PathVector{source}};
    return CopyContent(stream, IsSameFile(stream.filePath, path));
}

bool FileHandle::Delete(bool)
{
    return KeepErrorIfClosed(DeleteFileW(path.c_str()));
}

bool FileHandle::DeleteAlternateStreams()
{
    FileInfo info{path};
    if (!info.QueryStreams())
        return true;

    bool deletedAll = true;
    for (const StreamEntry& stream : info.streams)
        deletedAll &= StreamHandle{PathVector{path + L'\\' + stream.name}}.Delete(false);
    return deletedAll;
}

bool FileHandle::Create()
{
    ConsistencyCheck(!IsOpen());
    if (!Open(OpenMode::Overwrite))
        return false;
    Close();
    return true;
}

bool FileHandle::SetValidDataLength(uint64_t length)
{
    return IsOpen() && SetSize(length) &&
           KeepError(SetFileValidData(osHandle.get(), static_cast<LONGLONG>(length)));
}

std::shared_ptr<QuarnHandle> CreateHandle(const PathVector& pathVector, HandleType type)
{
    ConsistencyCheck(type >= HandleType::File && type <= HandleType::Stream);

    const std::wstring path = pathVector.Join(pathVector.separator);
    switch (type)
    {
    case HandleType::Folder:
        return std::make_shared<FolderHandle>(path);
    case HandleType::Symlink:
        return std::make_shared<SymlinkHandle>(path);
    case HandleType::Stream:
        return std::make_shared<StreamHandle>(PathVector{path});
    default:
        return std::make_shared<FileHandle>(path);
    }
}

} // namespace quarn
