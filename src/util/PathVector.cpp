#include "util/PathVector.h"

#include "util/PathPrefixes.h"

#include <algorithm>

namespace quarn
{
namespace
{

constexpr std::wstring_view LongUncRoot = LongUncPrefix.substr(0, LongUncPrefix.size() - 1);
constexpr size_t LongDriveRootLength = LongPrefix.size() + 2;
constexpr std::wstring_view UncRoot = UncPrefix.substr(1);

// Empty for the "\\?\" forms that are neither a drive nor a network path.
std::wstring_view LongPathRoot(std::wstring_view path)
{
    if (path[LongDriveRootLength - 1] == L':')
        return path.substr(0, LongDriveRootLength);
    if (path.size() >= LongUncPrefix.size() + 2 && path.starts_with(LongUncPrefix))
        return LongUncRoot;
    return {};
}

} // namespace

TokenVector::TokenVector(const std::wstring& text)
{
    TokenVector::Assign(text);
}

void TokenVector::Assign(const std::wstring& text)
{
    clear();
    Split(text);
}

void TokenVector::Split(std::wstring_view text)
{
    text = text.substr(0, text.find(L'\0'));
    for (size_t start = 0; start < text.size();)
    {
        const size_t stop = std::min(text.find(separator, start), text.size());
        if (stop > start)
            emplace_back(text.substr(start, stop - start));
        start = stop + 1;
    }
}

std::wstring TokenVector::Join(wchar_t glue, size_t count) const
{
    if (count == 0 || count > size())
        count = size();

    constexpr size_t OrdinaryPathLength = 256;
    std::wstring text;
    text.reserve(OrdinaryPathLength);
    for (size_t i = 0; i < count; ++i)
    {
        if (i > 0)
            text += glue;
        text += (*this)[i];
    }
    return text;
}

bool TokenVector::Equals(const TokenVector& other) const
{
    return separator == other.separator && std::ranges::equal(*this, other);
}

PathVector::PathVector(const std::wstring& text) : TokenVector(std::wstring{})
{
    PathVector::Assign(text);
}

void PathVector::Assign(const std::wstring& text)
{
    const std::wstring_view path{text};
    if (path.empty())
        return;

    if (path.size() >= LongDriveRootLength && path.starts_with(LongPrefix))
    {
        const std::wstring_view root = LongPathRoot(path);
        if (root.empty())
            return;
        clear();
        emplace_back(root);
        Split(path.substr(std::min(root.size() + 1, path.size())));
    }
    else if (path.size() > UncPrefix.size() && path.starts_with(UncPrefix))
    {
        emplace_back(UncRoot);
        Split(path.substr(UncPrefix.size()));
    }
    else
    {
        TokenVector::Assign(text);
    }
}

} // namespace quarn
