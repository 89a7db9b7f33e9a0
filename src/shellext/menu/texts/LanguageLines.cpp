#include "shellext/menu/texts/LanguageLines.h"

#include "util/TextConversion.h"

#include <cwchar>

namespace quarn
{

HeapPtr<wchar_t> DecodeLanguageText(const char* bytes, uint64_t size) noexcept
{
    constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
    const size_t skipped = std::string_view{bytes, static_cast<size_t>(size)}.starts_with(ByteOrderMark)
                               ? ByteOrderMark.size()
                               : 0;
    return MultiByteToWideAlloc(CP_UTF8, bytes + skipped, size - skipped + 1);
}

std::span<wchar_t> CutLine(wchar_t*& cursor) noexcept
{
    constexpr wchar_t LineBreaks[] = L"\r\n";
    wchar_t* const start = cursor;
    wchar_t* const end = start + std::wcscspn(start, LineBreaks);
    cursor = end + std::wcsspn(end, LineBreaks);
    *end = L'\0';
    return {start, end};
}

wchar_t* UnescapeLanguageLine(wchar_t* line) noexcept
{
    wchar_t* out = line;
    for (const wchar_t* in = line; *in; ++in)
    {
        wchar_t c = *in;
        if (c == L'\\')
        {
            c = *++in;
            if (!c)
                break;
            c = c == L'n' ? L'\n' : c == L'r' ? L'\r' : c;
        }
        else if (c == L'|' && in[1] == L'|')
        {
            ++in;
            c = L'\0';
        }
        *out++ = c;
    }
    *out = L'\0';
    return out;
}

} // namespace quarn
