#include "support/Substitute.h"

#include "support/Image.h"

#include <cstring>

namespace quarn::test
{

void** FindImportSlot(HMODULE module, const char* name)
{
    const Image image{module ? module : GetModuleHandleW(nullptr)};
    for (auto* library = image.Imports(); library->Name; ++library)
    {
        auto** slot = image.At<void*>(library->FirstThunk);
        for (auto* entry = image.At<IMAGE_THUNK_DATA>(library->OriginalFirstThunk); entry->u1.AddressOfData;
             ++entry, ++slot)
        {
            if (!IMAGE_SNAP_BY_ORDINAL(entry->u1.Ordinal) &&
                std::strcmp(image.At<IMAGE_IMPORT_BY_NAME>(entry->u1.AddressOfData)->Name, name) == 0)
                return slot;
        }
    }
    throw std::runtime_error(std::string{"the module does not import "} + name);
}

void WriteImportSlot(void** slot, void* routine)
{
    DWORD protection;
    Require(VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &protection), "unlock an import table");
    *slot = routine;
    VirtualProtect(slot, sizeof *slot, protection, &protection);
}

} // namespace quarn::test
