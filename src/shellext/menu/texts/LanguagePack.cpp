#include "shellext/menu/texts/LanguagePack.h"

#include "shellext/menu/texts/LanguageLines.h"
#include "util/TextConversion.h"
#include "util/utilexternal.h"

#include <algorithm>
#include <cstring>

namespace quarn
{
namespace
{

// Too long a code is no code: cut short, it could pass for another language's.
int32_t PackCode(std::string_view letters)
{
    int32_t code = 0;
    if (letters.size() > sizeof code)
        return NoLanguageCode;
    letters.copy(reinterpret_cast<char*>(&code), sizeof code);
    return code;
}

std::string ToTwoLetters(const std::wstring& name)
{
    std::string letters = ToUtf8(name);
    letters.resize(2);
    return letters;
}

// An entry is named "<display name>!<code>.<extension>".
LanguageEntry ParseEntryName(const std::wstring& entryName)
{
    const std::string utf8 = ToUtf8(entryName);
    const size_t mark = utf8.find('!');
    const std::string_view rest = std::string_view{utf8}.substr(mark + 1);

    LanguageEntry entry{
        {}, rest.empty() ? NoLanguageCode : PackCode(rest.substr(0, rest.find('.'))), entryName};
    utf8.copy(entry.name, std::min(mark, sizeof entry.name - 1));
    return entry;
}

bool LanguageNameLess(const LanguageEntry& a, const LanguageEntry& b)
{
    return std::strcmp(a.name, b.name) < 0;
}

// Null when the entry can't be read.
HeapPtr<wchar_t> ReadZipTextEntry(ZipArchive& archive, const std::wstring& name)
{
    std::vector<uint8_t> bytes;
    if (!archive.ReadFile(name, bytes))
        return nullptr;

    const HeapPtr<char> terminated = CheckedArray<char>(bytes.size() + 1);
    *std::ranges::copy(bytes, terminated.get()).out = '\0';
    return DecodeLanguageText(terminated.get(), bytes.size());
}

// In the pack the end mark goes before the escapes are resolved; in the override file, after.
std::wstring_view NextPackLine(wchar_t*& cursor)
{
    const std::span<wchar_t> line = CutLine(cursor);
    if (!line.empty() && line.back() == EndMark)
        line.back() = L'\0';
    return {line.data(), UnescapeLanguageLine(line.data())};
}

} // namespace

std::vector<LanguageEntry> Languages;

void ListLanguages(const ZipArchive& archive)
{
    Languages = {{"English", EnglishCode, L""}};
    for (const std::wstring& entryName : archive.entryNames)
    {
        if (entryName.find(L'!') != entryName.npos)
            Languages.push_back(ParseEntryName(entryName));
    }
    std::ranges::sort(Languages, LanguageNameLess);
}

const LanguageEntry* FindLanguage(int32_t code)
{
    const auto found = std::ranges::find(Languages, code, &LanguageEntry::code);
    return code == NoLanguageCode || found == Languages.end() ? nullptr : &*found;
}

void GetUserLanguageCodes(int32_t& first, int32_t& second)
{
    // Cut to two letters, Konkani ("kok") would pass for Korean.
    const std::wstring name = GetPreferredUILanguageInfo(LOCALE_SISO639LANGNAME);
    if (name.size() > 2)
    {
        first = second = NoLanguageCode;
        return;
    }

    const std::string language = ToTwoLetters(name);
    first = PackCode(language + ToTwoLetters(GetPreferredUILanguageInfo(LOCALE_SISO3166CTRYNAME)));
    second = PackCode(language);
}

void ApplyTranslation(ZipArchive& archive, const std::wstring& entryName, const StringTable& table)
{
    const HeapPtr<wchar_t> translation = ReadZipTextEntry(archive, entryName);
    const HeapPtr<wchar_t> english = ReadZipTextEntry(archive, L"english.txt");
    if (!translation || !english)
        return;

    RowMatcher rows{table};
    wchar_t* translationCursor = translation.get();
    wchar_t* englishCursor = english.get();
    while (*translationCursor && *englishCursor)
    {
        const std::wstring_view line = NextPackLine(translationCursor);
        std::wstring text{line.substr(0, line.find(L'\0'))};
        ReplaceProductNames(text);

        const std::wstring_view key = NextPackLine(englishCursor);
        while (const std::optional<size_t> id = rows.Take(key))
            table.localized[*id] = text;
    }
}

} // namespace quarn
