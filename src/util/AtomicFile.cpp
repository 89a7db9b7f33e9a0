#include "util/AtomicFile.h"

#include "core/UniqueResource.h"
#include "util/PathPrefixes.h"
#include "util/string/strfmt.h"
#include "util/utilexternal.h"

#include <cwchar>
#include <string>
#include <string_view>

namespace quarn
{
namespace
{

// In characters, the NUL included.
size_t NameLimitOf(std::wstring_view path)
{
    return path.starts_with(LongPrefix) ? 32767 : MAX_PATH;
}

// Empty when the name doesn't fit the limit: a cut name would be another file's.
std::wstring DeriveName(const wchar_t* format, const wchar_t* path, auto ending)
{
    const size_t limit = NameLimitOf(path);
    std::wstring name(limit + 1, L'\0');
    const auto length = static_cast<size_t>(FormatToBufferW(name.data(), name.size(), format, path, ending));
    name.resize(length < limit ? length : 0);
    return name;
}

bool Exists(const wchar_t* path)
{
    return GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES;
}

// Empty when there is no free name that fits.
std::wstring ChooseBackupName(const wchar_t* path)
{
    constexpr unsigned Attempts = 10000;
    for (unsigned number = 0; number < Attempts; ++number)
    {
        std::wstring name = DeriveName(L"%s.%u.tmp", path, number);
        if (name.empty() || !Exists(name.c_str()))
            return name;
    }
    return {};
}

// Leaves no partly written file behind.
bool WriteNewFile(const wchar_t* path, const void* data, DWORD size)
{
    UniqueFile file{CreateFileW(path, GENERIC_READ | GENERIC_WRITE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr)};
    if (!file)
        return false;

    DWORD written = 0;
    const bool complete = WriteFile(file.get(), data, size, &written, nullptr) && written == size;
    file.reset();
    if (!complete)
        DeleteFileW(path);
    return complete;
}

bool CanWriteTo(const wchar_t* path)
{
    return static_cast<bool>(UniqueFile{CreateFileW(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                                    nullptr, OPEN_EXISTING, 0, nullptr)});
}

// The copy can fail half-way, so the old content must be in the backup first. A failed ReplaceFileW may
// have moved it there already.
bool CopyOver(const wchar_t* path, const wchar_t* replacement, const wchar_t* backup)
{
    // For a file whose user allows no writing no backup is made: the copy would fail, and the backup stay.
    if (!Exists(backup) && !(CanWriteTo(path) && CopyFileW(path, backup, TRUE)))
    {
        DeleteFileW(backup);
        return false;
    }
    if (CopyFileW(replacement, path, FALSE))
        return true;

    // While the file is in use this fails too, and the old content stays in the backup.
    MoveFileExW(backup, path, MOVEFILE_REPLACE_EXISTING);
    return false;
}

bool Replace(const wchar_t* path, const wchar_t* replacement, const wchar_t* backup)
{
    const bool replaced =
        ReplaceFileW(path, replacement, backup, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr) ||
        CopyOver(path, replacement, backup);
    if (replaced)
        DeleteFileW(backup);

    // While nothing is at `path`, the replacement may be all that is left.
    if (Exists(path))
        DeleteFileW(replacement);
    return replaced;
}

} // namespace

bool WriteFileAtomically(const wchar_t* path, const void* data, uint64_t size)
{
    if (size > MAXDWORD || std::wcslen(path) >= NameLimitOf(path))
        return false;
    if (!IsExistingFile(path))
        return WriteNewFile(path, data, static_cast<DWORD>(size));

    const std::wstring replacement = DeriveName(L"%s%s", path, L".new");
    const std::wstring backup = ChooseBackupName(path);
    return !replacement.empty() && !backup.empty() &&
           WriteNewFile(replacement.c_str(), data, static_cast<DWORD>(size)) &&
           Replace(path, replacement.c_str(), backup.c_str());
}

} // namespace quarn
