#include "util/utilexternal.h"

#include "core/UniqueResource.h"
#include "util/DynamicImports.h"
#include "util/PathPrefixes.h"

#include <iterator>
#include <optional>
#include <string_view>

namespace quarn
{
namespace
{

constexpr size_t NotFound = std::wstring_view::npos;

std::optional<size_t> SkipServerAndShare(std::wstring_view path, size_t position)
{
    const size_t afterServer = path.find(L'\\', position);
    const size_t afterShare = afterServer == NotFound ? NotFound : path.find(L'\\', afterServer + 1);
    if (afterShare == NotFound)
        return std::nullopt;
    return afterShare + 1;
}

// Where the folders of a path begin; nothing for a share that no backslash follows.
std::optional<size_t> SkipRoot(std::wstring_view path)
{
    if (path.size() > LongUncPrefix.size() && path.starts_with(LongUncPrefix))
        return SkipServerAndShare(path, LongUncPrefix.size());
    if (!path.starts_with(LongPrefix) && path.starts_with(UncPrefix))
        return SkipServerAndShare(path, UncPrefix.size());

    const size_t start = path.starts_with(LongPrefix) ? LongPrefix.size() : 0;
    const bool hasDrive = path.size() >= 3 && start + 1 < path.size() && path[start + 1] == L':';
    return hasDrive ? start + 3 : start;
}

bool IsExistingFolder(const wchar_t* path)
{
    const DWORD attributes = GetFileAttributesW(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

} // namespace

uint32_t GetUnixTime() noexcept
{
    SYSTEMTIME now;
    GetSystemTime(&now);
    FILETIME time;
    return SystemTimeToFileTime(&now, &time) ? FileTimeToUnixTime(time) : 0;
}

const wchar_t* GetFileNamePart(const wchar_t* path) noexcept
{
    const size_t separator = std::wstring_view{path}.find_last_of(L"\\/");
    return separator == NotFound ? path : path + separator + 1;
}

std::wstring WithLongPrefixIfNeeded(std::wstring path, size_t extra)
{
    if (path.size() + extra < MAX_PATH || path.starts_with(LongPrefix) || path.starts_with(DevicePrefix))
        return path;
    if (path.starts_with(UncPrefix))
        return path.replace(0, UncPrefix.size(), LongUncPrefix);
    return path.find(LR"(:\)") == 1 ? path.insert(0, LongPrefix) : path;
}

bool IsExistingFile(const wchar_t* path) noexcept
{
    const DWORD attributes = GetFileAttributesW(path);
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool CreateDirectoryRecursive(const wchar_t* path)
{
    const std::wstring_view text{path};
    ConsistencyCheck(text.size() < INT32_MAX);

    const std::optional<size_t> start = SkipRoot(text);
    if (!start)
    {
        SetLastError(ERROR_BAD_PATHNAME);
        return false;
    }

    // A name has at least one character, so a doubled backslash adds no empty one.
    std::wstring folder;
    bool existed = false;
    for (size_t end = text.find(L'\\', *start); end != NotFound; end = text.find(L'\\', end + 2))
    {
        folder = text.substr(0, end);
        existed = !CreateDirectoryW(folder.c_str(), nullptr);
        if (existed && GetLastError() != ERROR_ALREADY_EXISTS)
            return false;
    }

    // A file of that name gives the same error. One further up has made the next creation fail.
    if (!existed || IsExistingFolder(folder.c_str()))
        return true;
    SetLastError(ERROR_ALREADY_EXISTS);
    return false;
}

std::wstring GetModulePath(HMODULE module)
{
    // Windows cuts a path that doesn't fit and doesn't tell the size needed.
    constexpr DWORD BeyondLongestPath = 4 * 32768;
    for (DWORD size = MAX_PATH; size < BeyondLongestPath; size *= 2)
    {
        std::wstring path(size, L'\0');
        const DWORD length = GetModuleFileNameW(module, path.data(), size);
        if (length < size)
        {
            path.resize(length);
            return path;
        }
    }
    return {};
}

std::wstring GetCurrentUserName()
{
    wchar_t name[256];
    auto size = static_cast<DWORD>(std::size(name));
    return GetUserNameW(name, &size) ? name : L"";
}

std::wstring GetPreferredUILanguageInfo(LCTYPE lctype)
{
    ULONG count = 0;
    ULONG size = 0;
    if (!GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, nullptr, &size) || size == 0)
        return {};

    std::wstring languages(size, L'\0');
    if (!GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, languages.data(), &size) || !languages[0])
        return {};

    wchar_t info[31];
    return GetLocaleInfoEx(languages.c_str(), lctype, info, static_cast<int>(std::size(info))) ? info : L"";
}

bool MutexExists(std::wstring name)
{
    return static_cast<bool>(UniqueHandle{OpenMutexW(SYNCHRONIZE, FALSE, name.c_str())});
}

} // namespace quarn
