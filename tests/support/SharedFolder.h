// Service data as the application writes it.
#pragma once

#include "core/Product.h"
#include "support/Files.h"

namespace quarn::test
{

inline constexpr wchar_t AppStream[] = L":" QUARN_APP_ID;
inline constexpr wchar_t FormerAppStream[] = L":" QUARN_FORMER_APP_ID;

inline constexpr int ReadOnlyShare = 1;
inline constexpr int ReadWriteShare = 2;

struct Share
{
    int type = ReadWriteShare;
    bool selective = true;
    bool forbidsRemoveAll = false;
    std::optional<std::wstring> owner{}; // the current user by default

    std::string Bencoded() const;
};

// The ID file of a root, without any stream.
std::wstring MakeMarker(const std::wstring& root);

// Both give their path back.
std::wstring MakeShare(const std::wstring& root, const Share& share = {});
std::wstring MakePlaceholder(const std::wstring& path, int percent, bool isFolder = false);

// The current user's name in another letter case.
std::wstring AlmostTheUser();

} // namespace quarn::test
