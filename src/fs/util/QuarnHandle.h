#pragma once

#include "fs/util/FileOpen.h"

#include <optional>
#include <string>

namespace quarn
{

enum class HandleType : int32_t
{
    File = 1,
    Folder = 2,
    Symlink = 3,
    OtherFile = 4, // made as a File, but no source for FileHandle::CopyFrom
    Stream = 5,
};

// As the offset of WriteAt: the file's end as it is at that moment.
inline constexpr uint64_t EndOfFile = UINT64_MAX;

// A file-system object, open or closed. A failure is a false or 0 result, mostly with its Win32 error
// in `lastError`. Held by shared pointer and used by one thread at a time.
//
// A read or write is one Win32 call, for the low 32 bits of the count: compare the result with the count.
class QuarnHandle
{
public:
    QuarnHandle(const QuarnHandle&) = delete;
    QuarnHandle& operator=(const QuarnHandle&) = delete;
    virtual ~QuarnHandle() = default;

    [[nodiscard]] virtual bool Seek(uint64_t offset) = 0;
    [[nodiscard]] virtual bool SetSize(uint64_t size) = 0;
    virtual std::wstring GetName() const;

    // Seconds since 1970 (UTC); -1 for a kind of object that has no time.
    virtual int64_t GetModificationTime() const { return -1; }
    virtual uint64_t GetSize() const { return 0; }

    [[nodiscard]] virtual bool Open(OpenMode mode, bool noBuffering = false) = 0;

    // Only forgets the Win32 handle: a class that opens one closes it first.
    virtual void Close();
    virtual bool IsOpen() const = 0;

    virtual uint32_t Read(void* buffer, uint64_t count) = 0;
    virtual uint32_t ReadAt(void* buffer, uint64_t count, uint64_t offset) = 0;
    virtual uint32_t Write(const void* data, uint64_t count) = 0;
    virtual uint32_t WriteAt(const void* data, uint64_t count, uint64_t offset) = 0;
    virtual bool Flush() { return false; }

    // A stream source is written as the file's path, a backslash and the stream's name.
    [[nodiscard]] virtual bool CopyFrom(const std::wstring& source, HandleType sourceType) = 0;
    [[nodiscard]] virtual bool Delete(bool recursive) = 0;
    [[nodiscard]] virtual bool DeleteAlternateStreams() { return false; }
    [[nodiscard]] virtual bool Create() { return false; }
    virtual bool IsDeletePending() const { return false; }
    [[nodiscard]] virtual bool SetValidDataLength(uint64_t) { return true; }
    virtual HandleType GetType() const = 0;

    const std::wstring path;

protected:
    UniqueFile osHandle;

public:
    OpenMode openMode = OpenMode::None;
    DWORD lastError = ERROR_SUCCESS;

protected:
    explicit QuarnHandle(std::wstring path) : path(std::move(path)) {}

    // What files and streams do alike with their Win32 handle.
    bool OpenOsHandle(const std::wstring& name, OpenMode mode, bool noBuffering);
    void CloseOsHandle();
    bool SeekOsHandle(uint64_t offset);
    bool ResizeOsHandle(uint64_t size);
    uint32_t ReadOsHandle(void* buffer, uint64_t count, std::optional<uint64_t> offset);
    uint32_t WriteOsHandle(const void* data, uint64_t count, std::optional<uint64_t> offset);
    bool FlushOsHandle();

    // Both pass `succeeded` on, keeping the thread's last error when it is false.
    bool KeepError(bool succeeded);
    bool KeepErrorIfClosed(bool succeeded) { return osHandle ? succeeded : KeepError(succeeded); }

    // `name` is this object's name for Windows.
    bool CopyFileTo(const std::wstring& name, const std::wstring& source);

    // Replaces this object's data by that of `source`, which is closed, and leaves both closed. With
    // `keepStreams` the file is emptied instead of overwritten, which would drop its named streams.
    bool CopyContent(QuarnHandle& source, bool keepStreams = false);
};

} // namespace quarn
