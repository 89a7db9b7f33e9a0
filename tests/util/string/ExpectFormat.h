#pragma once

#include "util/string/strfmt.h"

#include <gtest/gtest.h>

namespace quarn::test
{

inline std::wstring Widen(std::string_view text)
{
    return {text.begin(), text.end()};
}

// Both engines must give the same text.
void ExpectFormat(std::string_view expected, const char* format, auto... arguments)
{
    EXPECT_EQ(FormatString(format, arguments...), expected) << format;
    EXPECT_EQ(FormatWString(Widen(format).c_str(), arguments...), Widen(expected)) << format;
}

} // namespace quarn::test
