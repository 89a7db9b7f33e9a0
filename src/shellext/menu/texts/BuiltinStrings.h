#pragma once

#include "shellext/menu/texts/StringTable.h"
#include "util/string/LocalizedStrings.h"

namespace quarn
{

// Both are filled by BuildBuiltinStringTable.
extern std::array<const wchar_t*, StringCount> BuiltinStrings;
extern std::array<uint16_t, StringCount> BuiltinStringLengths;

// The DLL's own table.
inline constexpr StringTable ProductStrings{BuiltinStrings, BuiltinStringLengths, LocalizedStrings};

void BuildBuiltinStringTable();

} // namespace quarn
