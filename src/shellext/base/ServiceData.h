// What the application writes on disk about shared folders and placeholders; see docs/contract.md.
// It is only read, and never cached. Anyone can plant such data, so none of it is trusted.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quarn
{

inline constexpr std::wstring_view PlaceholderExtension = L".cvqs";

// Any other stored number stays as it is and matches neither kind.
enum class FolderType : int32_t
{
    Unknown = 0,
    ReadOnly = 1,
    ReadWrite = 2,
};

struct FolderInfo
{
    FolderType type = FolderType::Unknown;
    bool mode = false; // synced selectively
    bool disableRemoveFromAllDevices = false;
    std::wstring owner; // a Windows user name
};

inline constexpr int32_t UnknownPercent = -1;

struct PlaceholderStatus
{
    int32_t percent = UnknownPercent; // otherwise 0 to 100 in steps of 5
    bool typeFlag = false;            // stands for a folder
};

bool IsFolderRoot(std::wstring_view path);

// The outermost root that holds the path or is the path. Empty when there is none, and for the root's
// service folder and all in it.
std::wstring FindFolderRoot(const std::wstring& path);

// False, leaving `info` alone, when the root has no identity stream. One that holds nothing usable
// gives true and the defaults.
bool ReadFolderInfo(std::wstring root, FolderInfo& info);

// The same with the defaults for whatever can't be read, an empty root included.
FolderInfo GetFolderInfo(std::wstring root);

PlaceholderStatus ReadPlaceholderStatus(std::wstring path);

} // namespace quarn
