#pragma once

#include "core/ScopedLock.h"
#include "util/DataContainer.h"
#include "util/MemoryStream.h"

#include <memory>
#include <string>
#include <vector>

namespace quarn
{

// After Open, 1 to 3 are the blob's own BlobError instead.
enum class ZipError : int32_t
{
    None = 0,
    NoSuchEntry = 1,
    ReadFailed = 2,
    BadEntry = 3,
    NotAnArchive = 4,
};

// A zip archive that is read where it lies in memory. It keeps its blob alive.
class ZipArchive
{
public:
    ZipArchive() = default;
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    // Once, before any ReadFile; the outcome is in `error` and `entryNames`.
    void Open(std::shared_ptr<DataContainer> source);

    // From any thread. The case of ASCII letters and one leading slash don't count in the name. An entry
    // that is found but damaged, or neither stored nor deflated, empties `out`; other failures leave it
    // alone.
    [[nodiscard]] bool ReadFile(const std::wstring& name, std::vector<uint8_t>& out);

    ZipError error = ZipError::None;
    std::vector<std::wstring> entryNames;

private:
    struct Closer
    {
        void operator()(void* archive) const noexcept;
    };

    ZipError ReadEntry(const wchar_t* name, std::vector<uint8_t>& out);

    std::shared_ptr<DataContainer> blob;
    MemoryStream stream;
    std::unique_ptr<void, Closer> zipFile; // after what it reads, so that it is closed first
    CriticalSection lock;                  // minizip has one current entry for each archive
};

} // namespace quarn
