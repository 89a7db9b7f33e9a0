#include "support/Files.h"

#include "fs/util/FolderHandle.h"
#include "util/PathPrefixes.h"
#include "util/TextConversion.h"
#include "util/utilexternal.h"

#include <algorithm>
#include <atomic>

namespace quarn::test
{
namespace
{

std::wstring MakeNewFolder()
{
    static std::atomic<unsigned> serial;
    wchar_t temp[MAX_PATH];
    Require(GetTempPathW(MAX_PATH, temp) != 0, "find the temporary folder");
    for (;;)
    {
        const std::wstring path =
            temp + (L"quarn-" + std::to_wstring(GetCurrentProcessId()) + L'-' + std::to_wstring(serial++));
        if (CreateDirectoryW(path.c_str(), nullptr))
            return path;
        Require(GetLastError() == ERROR_ALREADY_EXISTS, "create a temporary folder");
    }
}

} // namespace

TempFolder::TempFolder() : path(MakeNewFolder()) {}

TempFolder::~TempFolder()
{
    // A DLL that has pinned itself stays behind; the scripts remove it once Wine has stopped.
    static_cast<void>(DeleteFolderRecursive((std::wstring{LongPrefix} + path).c_str()));
}

std::wstring MakeFolder(const std::wstring& path)
{
    Require(CreateDirectoryRecursive((path + L'\\').c_str()), "create " + ToUtf8(path));
    return path;
}

std::wstring MakeFile(const std::wstring& path, std::string_view content)
{
    return MakeHugeFile(path, content.size(), content);
}

std::wstring MakeHugeFile(const std::wstring& path, uint64_t size, std::string_view content)
{
    FileHandle file{path};
    Require(CreateDirectoryRecursive(path.c_str()) && file.Open(OpenMode::Overwrite) &&
                file.Write(content.data(), content.size()) == content.size(),
            "write " + ToUtf8(path));

    // Wine would allocate the disk space for SetSize; a write far out leaves a hole.
    Require(size == content.size() || file.WriteAt("", 1, size - 1) == 1, "extend " + ToUtf8(path));
    return path;
}

std::optional<std::string> ContentOf(const std::wstring& path)
{
    uint64_t size;
    const HeapPtr<char> content = ReadWholeFile(path.c_str(), size);
    if (!content)
        return std::nullopt;
    return std::string{content.get(), static_cast<size_t>(size)};
}

bool Exists(const std::wstring& path)
{
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool IsReadOnly(const std::wstring& path)
{
    return Exists(path) && (GetFileAttributesW(path.c_str()) & FILE_ATTRIBUTE_READONLY);
}

std::vector<std::wstring> NamesIn(const std::wstring& folder)
{
    WIN32_FIND_DATAW entry;
    const UniqueSearch search{FindFirstFileW((folder + L"\\*").c_str(), &entry)};
    Require(static_cast<bool>(search), "list " + ToUtf8(folder));

    std::vector<std::wstring> names;
    do
        names.emplace_back(entry.cFileName);
    while (FindNextFileW(search.get(), &entry));
    std::erase_if(names, [](const std::wstring& name) { return name == L"." || name == L".."; });
    std::ranges::sort(names);
    return names;
}

std::wstring WithoutLongPrefix(const std::wstring& path)
{
    return path.substr(path.starts_with(LongPrefix) ? LongPrefix.size() : 0);
}

std::wstring LongPathBelow(const std::wstring& folder)
{
    return std::wstring{LongPrefix} + folder + L'\\' + std::wstring(150, L'a') + L'\\' +
           std::wstring(150, L'b');
}

} // namespace quarn::test
