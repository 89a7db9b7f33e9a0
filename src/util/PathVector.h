#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quarn
{

// A text split at a separator into its non-empty pieces.
class TokenVector : public std::vector<std::wstring>
{
public:
    explicit TokenVector(const std::wstring& text);

    virtual void Assign(const std::wstring& text);

    // Appends the pieces of `text`, which ends at its first NUL.
    void Split(std::wstring_view text);

    // The first `count` tokens; all of them for 0.
    std::wstring Join(wchar_t glue, size_t count = 0) const;

    // Exact: letter case counts.
    bool Equals(const TokenVector& other) const;

    wchar_t separator = L'\\';
};

// The components of a Windows path. The first token keeps what Join needs to give the path back:
// "\\?\C:", "\\?\UNC", or "\" for the two backslashes of a network path. A single leading backslash
// is dropped, and other "\\?\" forms, such as volume names, give no tokens.
class PathVector : public TokenVector
{
public:
    explicit PathVector(const std::wstring& text);
    PathVector(const PathVector&) = default;
    PathVector(PathVector&&) = default;
    PathVector& operator=(const PathVector&) = default;
    PathVector& operator=(PathVector&&) = default;

    void Assign(const std::wstring& text) override;
    virtual ~PathVector() = default;

    // Whether Equals disregards letter case.
    virtual bool IgnoresCase() const { return false; }
    virtual bool Equals(const PathVector& other) const { return TokenVector::Equals(other); }
};

} // namespace quarn
