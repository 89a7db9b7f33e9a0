#include "support/LeakCount.h"

#include "support/Require.h"

#include <winternl.h>

#include <algorithm>
#include <span>
#include <vector>

namespace quarn::test
{

size_t CountGdiObjects()
{
    struct Entry
    {
        uint64_t object;
        uint32_t owner;
        uint16_t unique;
        uint8_t type;
        uint8_t flags;
        uint64_t userPointer;
    };
    constexpr size_t GdiSharedHandleTableOffset = sizeof(void*) == 8 ? 0xF8 : 0x94;
    constexpr size_t EntryCount = 0x10000;

    PROCESS_BASIC_INFORMATION process;
    Require(NtQueryInformationProcess(GetCurrentProcess(), ProcessBasicInformation, &process, sizeof process,
                                      nullptr) == 0,
            "find the process block");
    const auto* const peb = reinterpret_cast<const char*>(process.PebBaseAddress);
    const Entry* const table = *reinterpret_cast<Entry* const*>(peb + GdiSharedHandleTableOffset);
    return std::ranges::count_if(std::span{table, EntryCount},
                                 [](const Entry& entry) { return entry.type != 0; });
}

size_t CountKernelHandles()
{
    std::vector<char> buffer(4 << 20);
    Require(NtQuerySystemInformation(SystemHandleInformation, buffer.data(),
                                     static_cast<ULONG>(buffer.size()), nullptr) == 0,
            "list the handles");
    const auto* const list = reinterpret_cast<const SYSTEM_HANDLE_INFORMATION*>(buffer.data());
    return std::ranges::count(std::span{&list->Handle[0], list->Count}, GetCurrentProcessId(),
                              &SYSTEM_HANDLE_ENTRY::OwnerPid);
}

} // namespace quarn::test
