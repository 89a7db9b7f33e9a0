#pragma once

#include "fs/util/FileInfo.h"
#include "fs/util/QuarnHandle.h"
#include "util/PathVector.h"

namespace quarn
{

// A named NTFS data stream. It writes only in the write modes and never clears a read-only attribute.
class StreamHandle : public QuarnHandle
{
public:
    // The last token is the stream's name, the others are the file's path.
    explicit StreamHandle(const PathVector& pathVector);

    // "file:stream", as Windows names it.
    std::wstring GetSystemPath() const { return filePath + L':' + streamName; }

    bool Seek(uint64_t offset) override { return SeekOsHandle(offset); }
    bool SetSize(uint64_t size) override;
    std::wstring GetName() const override { return streamName; }

    // Opens the stream a second time, so the handle need not be open. 0 on failure.
    uint64_t GetSize() const override;

    [[nodiscard]] bool Open(OpenMode mode, bool noBuffering = false) override;
    void Close() override { CloseOsHandle(); }
    bool IsOpen() const override { return static_cast<bool>(osHandle); }

    uint32_t Read(void* buffer, uint64_t count) override { return ReadOsHandle(buffer, count, std::nullopt); }
    uint32_t ReadAt(void* buffer, uint64_t count, uint64_t offset) override;
    uint32_t Write(const void* data, uint64_t count) override;
    uint32_t WriteAt(const void* data, uint64_t count, uint64_t offset) override;
    bool Flush() override { return FlushOsHandle(); }

    bool CopyFrom(const std::wstring& source, HandleType sourceType) override;

    // Deletes the stream, not its file.
    bool Delete(bool recursive) override;
    bool IsDeletePending() const override { return IsHandleDeletePending(osHandle.get()); }
    HandleType GetType() const override { return HandleType::Stream; }

    const std::wstring streamName;
    const std::wstring filePath;

private:
    std::wstring UsableName() const;
};

} // namespace quarn
