#include "fs/util/FolderHandle.h"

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

// Deletes the files in `folder` and adds its sub-folders to `folders`. `folder` is a copy, since it comes
// from that growing list.
void DeleteEntries(const std::wstring folder, std::vector<std::wstring>& folders)
{
    // Asked by the path that would be entered. What can't be examined might be a link too.
    const DWORD attributes = GetFileAttributesW(folder.c_str());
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
        if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            folders.push_back(std::move(child));
        else
            RemoveEvenIfReadOnly(DeleteFileW, child.c_str());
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
