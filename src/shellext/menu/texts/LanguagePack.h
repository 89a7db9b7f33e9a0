// The translations: a zip of text files whose lines pair by position with those of "english.txt".
#pragma once

#include "shellext/menu/texts/StringTable.h"
#include "util/ZipArchive.h"

namespace quarn
{

// A code is up to four letters, one in each byte and the first in the lowest: "de", "ptBR".
inline constexpr int32_t EnglishCode = 0;
inline constexpr int32_t NoLanguageCode = -1;

struct LanguageEntry
{
    char name[32]; // UTF-8
    int32_t code;
    std::wstring zipEntryName; // empty for English
};

// English and the languages of the pack, sorted by name.
extern std::vector<LanguageEntry> Languages;

void ListLanguages(const ZipArchive& archive);

// The first of Languages with that code, or null. NoLanguageCode finds none.
const LanguageEntry* FindLanguage(int32_t code);

// The user's first UI language, with its country and without; NoLanguageCode if its name has more than two
// letters.
void GetUserLanguageCodes(int32_t& first, int32_t& second);

// Changes nothing when the entry or the English reference can't be read.
void ApplyTranslation(ZipArchive& archive, const std::wstring& entryName, const StringTable& table);

} // namespace quarn
