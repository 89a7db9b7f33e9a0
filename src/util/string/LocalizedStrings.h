#pragma once

#include <array>
#include <string>

namespace quarn
{

// The rows of the application's string table that the shell extensions show.
enum class StringId
{
    UnitBytes = 0,
    UnitExabytes = 1,
    UnitGigabytes = 2,
    UnitKilobytes = 3,
    UnitMegabytes = 4,
    UnitPetabytes = 5,
    UnitTerabytes = 6,
    CancelReceiving = 258,
    RemoveFromAllDevices = 259,
    RemoveFromThisDevice = 260,
    ShareWithApplication = 261,
    SyncToThisDevice = 262,
};

inline constexpr size_t StringCount = 308;

// The texts in the user's language, by id. The menu DLL fills the table once and it is read without a
// lock from then on; in the overlay DLL it stays empty.
extern std::array<std::wstring, StringCount> LocalizedStrings;

inline const std::wstring& GetLocalizedString(StringId id)
{
    return LocalizedStrings[static_cast<size_t>(id)];
}

} // namespace quarn
