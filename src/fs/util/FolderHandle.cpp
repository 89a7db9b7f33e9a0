#include "fs/util/FolderHandle.h"

#include "util/string/strfmt.h"
#include "util/utilexternal.h"

#include <string_view>
#include <vector>

namespace quarn
{
namespace
{

void DeleteEvenIfReadOnly(const std::wstring& file)
{
    if (DeleteFileW(file.c_str()) || GetLastError() != ERROR_ACCESS_DENIED)
        return;
    if (const DWORD attributes = GetFileAttributesW(file.c_str()); attributes != INVALID_FILE_ATTRIBUTES)
        SetFileAttributesW(file.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
    DeleteFileW(file.c_str());
}

// Deletes the files and links in `folder` and adds its real sub-folders to `folders`. `folder` is a copy,
// since it comes from that growing list.
void DeleteEntries(const std::wstring folder, std::vector<std::wstring>& folders)
{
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
            DeleteEvenIfReadOnly(child);
        else if (entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)
            RemoveDirectoryW(child.c_str());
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

    // What can't be examined might be a link, so it is not entered either.
    const DWORD attributes = GetFileAttributesW(folder);
    if (attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_REPARSE_POINT))
    {
        // A list, because a long path can nest deeper than the stack allows. Children follow their parent.
        std::vector<std::wstring> folders{folder};
        for (size_t i = 0; i < folders.size(); ++i)
            DeleteEntries(folders[i], folders);
        for (; folders.size() > 1; folders.pop_back())
            RemoveDirectoryW(folders.back().c_str());
    }
    return RemoveDirectoryW(folder);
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
