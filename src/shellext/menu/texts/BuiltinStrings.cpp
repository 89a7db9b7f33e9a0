#include "shellext/menu/texts/BuiltinStrings.h"

#include <algorithm>

namespace quarn
{
namespace
{

struct ShownString
{
    StringId id;
    std::string_view text;
};

// pack/english.txt must repeat these to the letter.
constexpr ShownString ShownStrings[] = {
    {StringId::UnitBytes, "B"},
    {StringId::UnitExabytes, "EB"},
    {StringId::UnitGigabytes, "GB"},
    {StringId::UnitKilobytes, "kB"},
    {StringId::UnitMegabytes, "MB"},
    {StringId::UnitPetabytes, "PB"},
    {StringId::UnitTerabytes, "TB"},
    {StringId::CancelReceiving, "Cancel receiving"},
    {StringId::RemoveFromAllDevices, "Remove from all devices"},
    {StringId::RemoveFromThisDevice, "Remove from this device"},
    {StringId::ShareWithApplication, "Share with %APPNAME%"},
    {StringId::SyncToThisDevice, "Sync to this device"},
};

// Gives `put` each byte of the stored form. A row that is never shown reads "Reserved <id>".
constexpr void EmitStoredForm(auto put)
{
    for (size_t id = 0; id < StringCount; ++id)
    {
        const auto* const shown =
            std::ranges::find(ShownStrings, static_cast<StringId>(id), &ShownString::id);
        if (shown != std::end(ShownStrings))
        {
            std::ranges::for_each(shown->text, put);
        }
        else
        {
            std::ranges::for_each(std::string_view{"Reserved "}, put);
            for (const size_t place : {100u, 10u, 1u})
            {
                if (id >= place)
                    put(static_cast<char>('0' + id / place % 10));
            }
        }
        put('\0');
    }
}

constexpr size_t StoredSize = [] {
    constexpr size_t ClosingNuls = 3;
    size_t size = ClosingNuls;
    EmitStoredForm([&](char) { ++size; });
    return size;
}();

constexpr auto BuiltinStringData = [] {
    std::array<char, StoredSize> data{};
    size_t size = 0;
    EmitStoredForm([&](char c) { data[size++] = c; });
    return data;
}();

std::array<wchar_t, StoredSize> WideStringData;

} // namespace

std::array<const wchar_t*, StringCount> BuiltinStrings;
std::array<uint16_t, StringCount> BuiltinStringLengths;

void BuildBuiltinStringTable()
{
    ProductStrings.Unpack({BuiltinStringData.data(), StoredSize}, WideStringData);
}

} // namespace quarn
