#include "shellext/menu/texts/LanguageOverride.h"

#include "core/GrowBuffer.h"
#include "fs/util/FileOpen.h"
#include "shellext/menu/texts/LanguageLines.h"
#include "util/AtomicFile.h"
#include "util/utilexternal.h"

namespace quarn
{
namespace
{

constexpr char UnknownHeader[] = "*******\r\nList of unknown strings in the language file:\r\n*******\r\n";
constexpr char NotFoundHeader[] = "*******\r\nList of strings not found in the language file:\r\n*******\r\n";

// Lists strings in the form of key lines, one byte for each character.
struct LanguageReport
{
    GrowBuffer bytes;
    const char* lastHeader = nullptr;

    void Append(const char* header, std::wstring_view text);
};

void LanguageReport::Append(const char* header, std::wstring_view text)
{
    if (header != lastHeader)
    {
        if (lastHeader)
            bytes.Append("\r\n\r\n");
        bytes.Append(header);
        lastHeader = header;
    }

    char lastPlain = '\0';
    for (const wchar_t c : text)
    {
        if (c == L'\0')
            bytes.Append("||");
        else if (c == L'\r')
            bytes.Append("\\r");
        else if (c == L'\n')
            bytes.Append("\\n");
        else
        {
            lastPlain = static_cast<char>(c);
            bytes.Append({&lastPlain, 1});
        }
    }
    const bool needsEndMark = lastPlain == ' ' || lastPlain == '\t' || lastPlain == '\0';
    bytes.Append(needsEndMark ? "*\r\n" : "\r\n");
}

HeapPtr<wchar_t> ReadOverrideText(const wchar_t* path)
{
    uint64_t size;
    const HeapPtr<char> bytes = ReadWholeFile(path, size);
    return bytes ? DecodeLanguageText(bytes.get(), size) : nullptr;
}

void ApplyLines(wchar_t* cursor, const StringTable& table, LanguageReport& report)
{
    RowMatcher rows{table};
    std::optional<size_t> id;
    bool expectingKey = true;
    while (*cursor)
    {
        wchar_t* const start = CutLine(cursor).data();
        std::wstring_view line{start, UnescapeLanguageLine(start)};
        if (line.empty())
        {
            expectingKey = true;
            continue;
        }
        if (line.ends_with(EndMark))
            line.remove_suffix(1);

        if (expectingKey)
        {
            id = rows.Take(line);
            if (!id)
                report.Append(UnknownHeader, line);
        }
        else if (id && line != L"?")
        {
            table.localized[*id] = line.substr(0, line.find(L'\0'));
        }
        expectingKey = !expectingKey;
    }
}

} // namespace

void LoadLanguageOverrideFile(const wchar_t* path, const StringTable& table)
{
    const HeapPtr<wchar_t> text = ReadOverrideText(path);
    if (!text)
        return;

    LanguageReport report;
    ApplyLines(text.get(), table, report);
    for (size_t id = 0; id < table.Count(); ++id)
    {
        if (table.localized[id] == table.strings[id])
            report.Append(NotFoundHeader, table.English(id));
    }

    const std::wstring host = GetModulePath(nullptr);
    if (report.bytes.length == 0 || host.empty())
        return;

    // The host's folder is often not writable; the texts apply all the same.
    const std::wstring reportPath = WithLongPrefixIfNeeded(host + L".log", LongestAtomicEnding);
    static_cast<void>(WriteFileAtomically(reportPath.c_str(), report.bytes.data, report.bytes.length));
}

} // namespace quarn
