// On x86, MinGW's start-up code gives a DLL's unwind tables to the shared libgcc if the host has loaded
// one. The unwinder that is linked in here would then know no frames, and any exception would end the
// host instead of being caught. So in that case it is told about them too.
#include "core/StdAfx.h"

#include <cstring>
#include <span>

#ifdef __i386__

extern "C" IMAGE_DOS_HEADER __ImageBase;
extern "C" void __register_frame_info(const void* tables, void* record);
extern "C" void* __deregister_frame_info(const void* tables);

namespace quarn
{
namespace
{

const void* FindUnwindTables()
{
    const auto* const base = reinterpret_cast<const char*>(&__ImageBase);
    const auto* const headers = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + __ImageBase.e_lfanew);
    for (const auto& section : std::span{IMAGE_FIRST_SECTION(headers), headers->FileHeader.NumberOfSections})
    {
        if (std::memcmp(section.Name, ".eh_frame", IMAGE_SIZEOF_SHORT_NAME) == 0)
            return base + section.VirtualAddress;
    }
    return nullptr;
}

class OwnUnwindTables
{
public:
    OwnUnwindTables() : tables(GetModuleHandleW(L"libgcc_s_dw2-1.dll") ? FindUnwindTables() : nullptr)
    {
        if (tables)
            __register_frame_info(tables, record);
    }

    ~OwnUnwindTables()
    {
        if (tables)
            __deregister_frame_info(tables);
    }

private:
    const void* tables;
    void* record[16] = {}; // libgcc's own book-keeping, with room to spare
} Registration;

} // namespace
} // namespace quarn

#endif
