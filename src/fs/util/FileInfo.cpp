#include "fs/util/FileInfo.h"

#include "core/Trace.h"
#include "fs/util/FileOpen.h"
#include "util/utilexternal.h"

#include <winternl.h>

#include <cstring>
#include <cwchar>
#include <string_view>

namespace quarn
{
namespace
{

constexpr auto StatusBufferOverflow = static_cast<NTSTATUS>(0x80000005);

using QueryInformationRoutine = decltype(&NtQueryInformationFile);

// Null when ntdll lacks it.
QueryInformationRoutine GetQueryInformationRoutine()
{
    static const auto routine = [] {
        HMODULE ntdll = GetModuleHandleA("ntdll");
        if (!ntdll)
            ntdll = LoadLibraryA("ntdll");
        return ntdll ? reinterpret_cast<void*>(GetProcAddress(ntdll, "NtQueryInformationFile")) : nullptr;
    }();
    return reinterpret_cast<QueryInformationRoutine>(routine);
}

// The FILE_STREAM_INFORMATION records of a file, or null.
HeapPtr<char> ReadStreamRecords(const std::wstring& path)
{
    const QueryInformationRoutine query = GetQueryInformationRoutine();
    if (!query)
        return nullptr;

    const UniqueFile file{CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr)};
    if (!file)
        return nullptr;

    constexpr ULONG Step = 1024;
    HeapPtr<char> records;
    NTSTATUS status = StatusBufferOverflow;
    for (ULONG size = Step; status == StatusBufferOverflow; size += Step)
    {
        records.reset(static_cast<char*>(CheckedRealloc(records.release(), size)));
        std::memset(records.get(), 0, size);
        IO_STATUS_BLOCK io{};
        status = query(file.get(), &io, records.get(), size, FileStreamInformation);
    }
    return status == 0 ? std::move(records) : nullptr;
}

bool ReadIdentity(const std::wstring& path, BY_HANDLE_FILE_INFORMATION& identity)
{
    const UniqueFile file{CreateFileW(path.c_str(), 0, ShareAll, nullptr, OPEN_EXISTING, 0, nullptr)};
    return file && GetFileInformationByHandle(file.get(), &identity);
}

} // namespace

FileInfo::FileInfo(std::wstring path) : path(std::move(path))
{
    Query();
}

bool FileInfo::Query()
{
    error = QueryBySearch();

    // A folder that may not be listed can still let us open what is in it.
    if (error == ERROR_ACCESS_DENIED)
        error = QueryByHandle();
    return error == ERROR_SUCCESS;
}

DWORD FileInfo::QueryBySearch()
{
    WIN32_FIND_DATAW found;
    const UniqueSearch search{
        FindFirstFileExW(path.c_str(), FindExInfoStandard, &found, FindExSearchNameMatch, nullptr, 0)};
    if (!search)
        return GetLastError();

    information = {};
    information.dwFileAttributes = found.dwFileAttributes;
    information.ftCreationTime = found.ftCreationTime;
    information.ftLastAccessTime = found.ftLastAccessTime;
    information.ftLastWriteTime = found.ftLastWriteTime;
    information.nFileSizeHigh = found.nFileSizeHigh;
    information.nFileSizeLow = found.nFileSizeLow;
    return CheckName(found.cFileName);
}

DWORD FileInfo::QueryByHandle()
{
    const auto fail = [&](const wchar_t* format) {
        const DWORD code = GetLastError();
        Trace(TraceCategory::FileInfo, format, path.c_str(), code);
        return code != ERROR_SUCCESS ? code : ERROR_GEN_FAILURE;
    };

    const UniqueFile file = OpenFileByMode(path.c_str(), OpenMode::Query);
    if (!file)
        return GetLastError();

    BY_HANDLE_FILE_INFORMATION found;
    if (!GetFileInformationByHandle(file.get(), &found))
        return fail(L"FILE_INFO[%s]: GetFileInformationByHandle failed, error - %u");
    information = found;

    const std::wstring pathOnDisk = GetPathOnDiskByHandle(file.get());
    if (pathOnDisk.empty())
        return fail(L"FILE_INFO[%s]: GetPathOnDiskByHandle failed, error - %u");
    return CheckName(GetFileNamePart(pathOnDisk.c_str()));
}

DWORD FileInfo::CheckName(const wchar_t* nameOnDisk) const
{
    return std::wcscmp(nameOnDisk, GetFileNamePart(path.c_str())) == 0 ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
}

bool FileInfo::QueryStreams()
{
    streams.clear();
    const HeapPtr<char> records = ReadStreamRecords(path);
    if (!records)
        return false;

    // A record's name is ":name:$DATA"; that of the file's own data is "::$DATA".
    constexpr std::wstring_view Suffix = L":$DATA";
    constexpr size_t Decoration = 1 + Suffix.size();
    for (const char* position = records.get();;)
    {
        const auto& record = *reinterpret_cast<const FILE_STREAM_INFO*>(position);
        std::wstring_view name{record.StreamName, record.StreamNameLength / sizeof(wchar_t)};
        name = name.substr(0, name.find(L'\0'));
        if (name.size() > Decoration && name.find(Suffix) != name.npos && record.StreamSize.QuadPart != 0)
            streams.push_back(
                {std::wstring{name.substr(1, name.size() - Decoration)}, record.StreamSize.QuadPart});

        if (record.NextEntryOffset == 0)
            return true;
        position += record.NextEntryOffset;
    }
}

std::wstring GetPathOnDiskByHandle(HANDLE handle)
{
    std::wstring path(MAX_PATH, L'\0');
    const auto ask = [&] {
        return GetFinalPathNameByHandleW(handle, path.data(), static_cast<DWORD>(path.size()), 0);
    };

    DWORD length = ask();
    if (length >= path.size())
    {
        path.resize(length + 1);
        length = ask();
    }
    path.resize(length < path.size() ? length : 0);
    return path;
}

bool IsHandleDeletePending(HANDLE handle) noexcept
{
    const QueryInformationRoutine query = GetQueryInformationRoutine();
    if (!query || handle == INVALID_HANDLE_VALUE)
        return false;

    FILE_STANDARD_INFORMATION standard{};
    IO_STATUS_BLOCK io{};
    query(handle, &io, &standard, sizeof standard, FileStandardInformation);
    return standard.DeletePending;
}

bool IsSameFile(const std::wstring& first, const std::wstring& second) noexcept
{
    BY_HANDLE_FILE_INFORMATION a;
    BY_HANDLE_FILE_INFORMATION b;
    return ReadIdentity(first, a) && ReadIdentity(second, b) &&
           a.dwVolumeSerialNumber == b.dwVolumeSerialNumber && a.nFileIndexHigh == b.nFileIndexHigh &&
           a.nFileIndexLow == b.nFileIndexLow;
}

} // namespace quarn
