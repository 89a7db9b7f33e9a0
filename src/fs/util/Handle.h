// The handle of a file, and the factory for handles of every kind.
#pragma once

#include "fs/util/FileInfo.h"
#include "fs/util/QuarnHandle.h"
#include "util/PathVector.h"

#include <memory>

namespace quarn
{

class FileHandle : public QuarnHandle
{
public:
    explicit FileHandle(std::wstring path) : QuarnHandle(std::move(path)) {}

    bool Seek(uint64_t offset) override { return SeekOsHandle(offset); }
    bool SetSize(uint64_t size) override { return ResizeOsHandle(size); }

    // These two ask by path, so the handle need not be open. 0 on failure.
    int64_t GetModificationTime() const override;
    uint64_t GetSize() const override;

    // A write mode clears a read-only attribute that is in its way, and leaves it cleared.
    [[nodiscard]] bool Open(OpenMode mode, bool noBuffering = false) override;
    void Close() override { CloseOsHandle(); }
    bool IsOpen() const override { return static_cast<bool>(osHandle); }

    uint32_t Read(void* buffer, uint64_t count) override;
    uint32_t ReadAt(void* buffer, uint64_t count, uint64_t offset) override;
    uint32_t Write(const void* data, uint64_t count) override;
    uint32_t WriteAt(const void* data, uint64_t count, uint64_t offset) override;
    bool Flush() override { return FlushOsHandle(); }

    // From a File or a Stream. An empty stream empties the file but gives false.
    bool CopyFrom(const std::wstring& source, HandleType sourceType) override;
    bool Delete(bool recursive) override;

    // Also true when the streams can't be listed, as on a file system that has none.
    bool DeleteAlternateStreams() override;

    // Leaves an empty file. The handle must be closed.
    bool Create() override;
    bool IsDeletePending() const override { return IsHandleDeletePending(osHandle.get()); }
    bool SetValidDataLength(uint64_t length) override;
    HandleType GetType() const override { return HandleType::File; }
};

// Base of the handles whose object has no data to read or write.
class DatalessHandle : public FileHandle
{
public:
    using FileHandle::FileHandle;

    bool Seek(uint64_t) override { return false; }
    bool SetSize(uint64_t) override { return false; }
    uint64_t GetSize() const override { return 0; }
    uint32_t Read(void*, uint64_t) override { return 0; }
    uint32_t ReadAt(void*, uint64_t, uint64_t) override { return 0; }
    uint32_t Write(const void*, uint64_t) override { return 0; }
    uint32_t WriteAt(const void*, uint64_t, uint64_t) override { return 0; }
    bool Flush() override { return false; }
    bool CopyFrom(const std::wstring&, HandleType) override { return false; }
};

// A new, closed handle. `type` must be one of the enumerators.
std::shared_ptr<QuarnHandle> CreateHandle(const PathVector& pathVector, HandleType type);

} // namespace quarn
