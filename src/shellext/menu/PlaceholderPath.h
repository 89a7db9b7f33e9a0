#pragma once

#include "shellext/base/ServiceData.h"

#include <algorithm>

namespace quarn
{

// Whether the path has the placeholders' extension, in any letter case, as the shell matches file types.
inline bool IsPlaceholderPath(std::wstring_view path)
{
    const auto toLower = [](wchar_t c) { return c >= L'A' && c <= L'Z' ? c - L'A' + L'a' : c; };
    return path.size() >= PlaceholderExtension.size() &&
           std::ranges::equal(path.substr(path.size() - PlaceholderExtension.size()), PlaceholderExtension,
                              {}, toLower);
}

} // namespace quarn
