// Fills LocalizedStrings: English, then the language pack, then the override file.
#pragma once

#include <cstdint>

namespace quarn
{

// The whole load. The caller runs it once in a process, before any other thread reads the table.
void InitializeLocalization();

// The pack and the override file alone. A negative code means the user's UI language.
void LoadLanguage(int32_t code);

} // namespace quarn
