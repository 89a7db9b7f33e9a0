#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quarn
{

// English strings and the texts shown for them, by id. A view: it owns none of its three arrays.
// Language files name a row by its English string, which may hold NULs and may occur more than once.
struct StringTable
{
    std::span<const wchar_t*> strings;
    std::span<uint16_t> lengths;
    std::span<std::wstring> localized;

    size_t Count() const { return strings.size(); }
    std::wstring_view English(size_t id) const { return {strings[id], lengths[id]}; }

    // Fills `strings` and `lengths` from the stored form: 8-bit strings, each ending in a NUL, in which
    // 0x01 stands for a NUL of the string itself. They will point into `buffer`, of the same size.
    void Unpack(std::string_view stored, std::span<wchar_t> buffer) const;
};

// Shows every row in English.
void ResetLocalizedStrings(const StringTable& table);

// Fills in "%APPNAME%" and "%APPSHORTNAME%".
void ReplaceProductNames(std::wstring& text);

// Hands each row of a table out once.
class RowMatcher
{
public:
    explicit RowMatcher(const StringTable& table) : table(table), matched(table.Count()) {}

    // The lowest id with exactly this English string that has not been taken yet.
    std::optional<size_t> Take(std::wstring_view key);

private:
    StringTable table;
    std::vector<bool> matched;
};

} // namespace quarn
