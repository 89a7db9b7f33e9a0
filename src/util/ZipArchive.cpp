#include "util/ZipArchive.h"

#include "core/Trace.h"
#include "util/TextConversion.h"

#include <unzip.h>

#include <cstring>
#include <new>

namespace quarn
{
namespace
{

constexpr int IgnoreAsciiCase = 2;
constexpr uLong Stored = 0;

// An archive without entries is its end record alone, which minizip doesn't find at offset 0.
bool IsEmptyArchive(const MemoryStream& stream)
{
    constexpr uint8_t EmptyEndRecord[20] = {'P', 'K', 5, 6};
    constexpr size_t CommentLengthSize = 2;
    return stream.size >= sizeof EmptyEndRecord + CommentLengthSize &&
           std::memcmp(stream.base, EmptyEndRecord, sizeof EmptyEndRecord) == 0;
}

// The size is only the archive's claim. One that deflate could not reach is not worth allocating.
bool MakeRoom(std::vector<uint8_t>& out, uint64_t size, uint64_t archiveSize)
{
    constexpr uint64_t BestDeflateRatio = 1032;
    if (size > INT32_MAX || size / BestDeflateRatio > archiveSize)
        return false;
    try
    {
        out.resize(static_cast<size_t>(size));
        return true;
    }
    catch (const std::bad_alloc&)
    {
        return false;
    }
}

} // namespace

void ZipArchive::Closer::operator()(void* archive) const noexcept
{
    unzClose(archive);
}

void ZipArchive::Open(std::shared_ptr<DataContainer> source)
{
    zipFile.reset();
    entryNames.clear();
    blob = std::move(source);
    if (blob->Error() != BlobError::None)
    {
        error = static_cast<ZipError>(blob->Error());
        return;
    }

    stream = {blob->Data(), blob->Size(), blob->Data()};
    zlib_filefunc64_def functions = GetMemoryFileFunctions();
    zipFile.reset(unzOpen2_64(&stream, &functions));
    if (!zipFile)
    {
        if (!IsEmptyArchive(stream))
            error = ZipError::NotAnArchive;
        return;
    }

    for (int status = unzGoToFirstFile(zipFile.get()); status == UNZ_OK;
         status = unzGoToNextFile(zipFile.get()))
    {
        // A name that doesn't fit is left out; no lookup would find it.
        unz_file_info64 info;
        char name[MAX_PATH];
        if (unzGetCurrentFileInfo64(zipFile.get(), &info, name, sizeof name, nullptr, 0, nullptr, 0) ==
                UNZ_OK &&
            info.size_filename < sizeof name)
            entryNames.push_back(FromUtf8(name));
    }
}

bool ZipArchive::ReadFile(const std::wstring& name, std::vector<uint8_t>& out)
{
    const ScopedLock guard{&lock};
    error = ReadEntry(name.c_str() + (name.starts_with(L'/') ? 1 : 0), out);
    return error == ZipError::None;
}

ZipError ZipArchive::ReadEntry(const wchar_t* name, std::vector<uint8_t>& out)
{
    const auto failed = [&](int status, const wchar_t* format) {
        if (status != UNZ_OK)
            Trace(TraceCategory::Zip, format, name, status);
        return status != UNZ_OK;
    };
    const auto failRead = [&] {
        Trace(TraceCategory::Zip, L"ZIP: Read [%s] from zip is empty.", name);
        out.clear();
        return ZipError::ReadFailed;
    };

    // minizip itself refuses a null archive and a name of 256 bytes or more.
    const unzFile archive = zipFile.get();
    if (failed(unzLocateFile(archive, ToUtf8(name).c_str(), IgnoreAsciiCase),
               L"ZIP: Can't locate [%s] in zip, error %d."))
        return ZipError::NoSuchEntry;

    unz_file_info64 info;
    if (failed(unzGetCurrentFileInfo64(archive, &info, nullptr, 0, nullptr, 0, nullptr, 0),
               L"ZIP: Can't get info from zip for [%s], error %d."))
        return ZipError::BadEntry;

    // minizip opens a bzip2 entry too, but hands out its packed bytes and checks no CRC.
    if (info.compression_method != Stored && info.compression_method != Z_DEFLATED)
        return failRead();
    if (failed(unzOpenCurrentFile(archive), L"ZIP: Can't open [%s] from zip, error %d."))
        return ZipError::BadEntry;

    const bool complete =
        MakeRoom(out, info.uncompressed_size, stream.size) &&
        std::cmp_equal(unzReadCurrentFile(archive, out.data(), static_cast<unsigned>(out.size())),
                       out.size());

    // It is closing that checks the CRC.
    const bool intact = !failed(unzCloseCurrentFile(archive), L"ZIP: Can't close [%s] in zip, error %d.");
    return complete && intact ? ZipError::None : failRead();
}

} // namespace quarn
