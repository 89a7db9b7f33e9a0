#pragma once

#include "core/StdAfx.h"

namespace quarn::test
{

// The headers and tables of a loaded module.
struct Image
{
    HMODULE module;

    template <class T>
    T* At(uintptr_t offset) const
    {
        return reinterpret_cast<T*>(reinterpret_cast<char*>(module) + offset);
    }

    const IMAGE_OPTIONAL_HEADER& Header() const
    {
        return At<IMAGE_NT_HEADERS>(At<IMAGE_DOS_HEADER>(0)->e_lfanew)->OptionalHeader;
    }

    // Ends with an entry that has no name.
    const IMAGE_IMPORT_DESCRIPTOR* Imports() const
    {
        return At<IMAGE_IMPORT_DESCRIPTOR>(
            Header().DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT].VirtualAddress);
    }

    const IMAGE_EXPORT_DIRECTORY& Exports() const
    {
        return *At<IMAGE_EXPORT_DIRECTORY>(
            Header().DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT].VirtualAddress);
    }
};

} // namespace quarn::test
