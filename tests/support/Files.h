// Real files for tests. Under Wine a stream is a sibling file named "file:stream".
#pragma once

#include "support/Require.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quarn::test
{

// A new folder that goes away with its content.
class TempFolder
{
public:
    TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder();

    std::wstring operator/(const std::wstring& name) const { return path + L'\\' + name; }

    const std::wstring path;
};

// Each makes missing folders and gives its path back.
std::wstring MakeFolder(const std::wstring& path);
std::wstring MakeFile(const std::wstring& path, std::string_view content = "");

// A file that begins with `content` and takes no disk space for the rest.
std::wstring MakeHugeFile(const std::wstring& path, uint64_t size, std::string_view content = "");

// Nothing when the file can't be read.
std::optional<std::string> ContentOf(const std::wstring& path);

bool Exists(const std::wstring& path);
bool IsReadOnly(const std::wstring& path);

// The sorted names in a folder.
std::vector<std::wstring> NamesIn(const std::wstring& folder);

// A path in "\\?\" form below `folder`, well beyond MAX_PATH.
std::wstring LongPathBelow(const std::wstring& folder);

// Wine drops the prefix from the path of a loaded module.
std::wstring WithoutLongPrefix(const std::wstring& path);

} // namespace quarn::test
