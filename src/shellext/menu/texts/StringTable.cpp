#include "shellext/menu/texts/StringTable.h"

#include "core/Product.h"

#include <algorithm>

namespace quarn
{
namespace
{

void ReplaceAll(std::wstring& text, std::wstring_view placeholder, std::wstring_view name)
{
    for (size_t at = text.find(placeholder); at != text.npos; at = text.find(placeholder, at + name.size()))
        text.replace(at, placeholder.size(), name);
}

} // namespace

void StringTable::Unpack(std::string_view stored, std::span<wchar_t> buffer) const
{
    std::ranges::transform(stored, buffer.begin(), [](char c) { return static_cast<uint8_t>(c); });

    wchar_t* start = buffer.data();
    for (size_t id = 0; id < Count(); ++id)
    {
        const size_t length = std::wstring_view{start}.size();
        std::replace(start, start + length, L'\x01', L'\0');
        strings[id] = start;
        lengths[id] = static_cast<uint16_t>(length);
        start += length + 1;
    }
}

void ResetLocalizedStrings(const StringTable& table)
{
    for (size_t id = 0; id < table.Count(); ++id)
    {
        table.localized[id] = table.strings[id];
        ReplaceProductNames(table.localized[id]);
    }
}

void ReplaceProductNames(std::wstring& text)
{
    ReplaceAll(text, L"%APPNAME%", QUARN_DISPLAY_NAME);
    ReplaceAll(text, L"%APPSHORTNAME%", QUARN_SHORT_NAME);
}

std::optional<size_t> RowMatcher::Take(std::wstring_view key)
{
    for (size_t id = 0; id < table.Count(); ++id)
    {
        if (!matched[id] && table.English(id) == key)
        {
            matched[id] = true;
            return id;
        }
    }
    return std::nullopt;
}

} // namespace quarn
