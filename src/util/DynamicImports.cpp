#include "util/DynamicImports.h"

#include <atomic>
#include <cstring>

namespace quarn
{
namespace
{

// Groups of a library and its routines. An empty name ends a group, an empty library the table.
constexpr char ImportTable[] = "ntdll.dll\0"
                               "RtlTimeToSecondsSince1970\0"
                               "\0";

// One slot for each routine, in the table's order.
enum ImportSlot
{
    TimeToSecondsSlot,
    SlotCount
};
std::atomic<void*> ImportSlots[SlotCount];

const char* NextName(const char* name)
{
    return name + std::strlen(name) + 1;
}

} // namespace

bool LoadDynamicImports() noexcept
{
    bool foundAll = true;
    std::atomic<void*>* slot = ImportSlots;
    for (const char* name = ImportTable; *name; name = NextName(name))
    {
        // Never freed: the slots point into it.
        const HMODULE library = LoadLibraryA(name);
        if (!library)
            return false;

        for (name = NextName(name); *name; name = NextName(name))
        {
            const FARPROC routine = GetProcAddress(library, name);
            *slot++ = reinterpret_cast<void*>(routine);
            foundAll = foundAll && routine;
        }
    }
    return foundAll;
}

uint32_t FileTimeToUnixTime(const FILETIME& time) noexcept
{
    if (!ImportSlots[TimeToSecondsSlot] && !LoadDynamicImports())
        return 0;

    using TimeToSeconds = BOOLEAN(NTAPI*)(const LARGE_INTEGER*, ULONG*);
    const auto convert = reinterpret_cast<TimeToSeconds>(ImportSlots[TimeToSecondsSlot].load());
    const LARGE_INTEGER ticks{.u = {time.dwLowDateTime, static_cast<LONG>(time.dwHighDateTime)}};
    ULONG seconds = 0;
    return convert(&ticks, &seconds) ? seconds : 0;
}

} // namespace quarn
