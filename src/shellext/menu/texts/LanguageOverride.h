#pragma once

#include "shellext/menu/texts/StringTable.h"

namespace quarn
{

// Applies a translator's file of English and replacement lines, and reports what it left unmatched in
// "<host program>.log". Without a readable file it does nothing.
void LoadLanguageOverrideFile(const wchar_t* path, const StringTable& table);

} // namespace quarn
