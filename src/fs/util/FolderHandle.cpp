#include "fs/util/FolderHandle.h"

#include "util/PathPrefixes.h"
#include "util/string/strfmt.h"
#include "util/utilexternal.h"

#include <string_view>
#include <vector>

namespace quarn
{
namespace
{

// `remove` is DeleteFileW or RemoveDirectoryW; Windows refuses both for what is read-only.
bool RemoveEvenIfReadOnly(decltype(&DeleteFileW) remove, const wchar_t* path)
{
    if (remove(path))
        return true;
    if (GetLastError() != ERROR_ACCESS_DENIED)
        return false;
    if (const DWORD attributes = GetFileAttributesW(path); attributes != INVALID_FILE_ATTRIBUTES)
        SetFileAttributesW(path, attributes & ~FILE_ATTRIBUTE_READONLY);
    return remove(path);
}

// With a separator at its end, a link's path stands for the target. A root keeps one: "C:" is the drive's
// current folder.
std::wstring WithoutFinalSeparators(std::wstring path)
{
    while (path.size() > 1 && (path.ends_with(L'\\') || path.ends_with(L'/')) &&
           path[path.size() - 2] != L':')
        path.pop_back();
    return path;
}

// Win32 trims all blanks and dots off a path's last name, but only one dot off an inner one: such a path is
// examined as one entry and listed as another.
bool IsAmbiguous(const std::wstring& path)
{
    if (path.starts_with(LongPrefix))
        return false;

    // Resolved first, since "." and ".." can stand for such a name.
    const std::wstring pattern = path + L"\\*";
    std::wstring full(GetFullPathNameW(pattern.c_str(), 0, nullptr, nullptr), L'\0');
    full.resize(GetFullPathNameW(pattern.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr));
    return full.ends_with(L" \\*") || full.ends_with(L".\\*");
}

// Deletes the files and links in `folder` and adds its sub-folders to `folders`. `folder` is a copy, since it
// comes from that growing list.
void DeleteEntries(const std::wstring folder, std::vector<std::wstring>& folders)
{
    // What can't be examined might be a link too.
    const std::wstring itself = WithoutFinalSeparators(folder);
    const DWORD attributes =
        IsAmbiguous(itself) ? INVALID_FILE_ATTRIBUTES : GetFileAttributesW(itself.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT))
        return;

    WIN32_FIND_DATAW entry;
    const UniqueSearch search{FindFirstFileW(FormatWString(L"%s\\*.*", folder.c_str()).c_str(), &entry)};
    if (!search)
        return;

    do
    {
        const std::wstring_view name{entry.cFileName};
        if (name == L"." || name == L"..")
            continue;

        std::wstring child = FormatWString(L"%s\\%s", folder.c_str(), entry.cFileName);
        if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            RemoveEvenIfReadOnly(DeleteFileW, child.c_str());
        else if (entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)
            RemoveEvenIfReadOnly(RemoveDirectoryW, child.c_str());
        else
            folders.push_back(std::move(child));
    } while (FindNextFileW(search.get(), &entry));
}

} // namespace

bool DeleteFolderRecursive(const wchar_t* folder)
{
    // An empty path would make the pattern "\*.*": the whole current drive.
    if (!folder || !*folder)
    {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return false;
    }

    // A list, because a long path can nest deeper than the stack allows. Children follow their parent.
    std::vector<std::wstring> folders{folder};
    for (size_t i = 0; i < folders.size(); ++i)
        DeleteEntries(folders[i], folders);
    for (; folders.size() > 1; folders.pop_back())
        RemoveEvenIfReadOnly(RemoveDirectoryW, folders.back().c_str());
    return RemoveEvenIfReadOnly(RemoveDirectoryW, folder);
}

bool FolderHandle::Delete(bool recursive)
{
    return KeepErrorIfClosed(recursive ? DeleteFolderRecursive(path.c_str())
                                       : RemoveDirectoryW(path.c_str()));
}

bool FolderHandle::Create()
{
    return KeepErrorIfClosed(CreateDirectoryRecursive((path + L'\\').c_str()));
}

} // namespace quarn
