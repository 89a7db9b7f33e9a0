// From character pointers, which may be null, to strings.
#pragma once

#include "core/StdAfx.h"

#include <string>

namespace quarn
{

inline std::wstring ToWString(const wchar_t* text)
{
    return text ? text : L"";
}

inline std::wstring AdoptWideString(HeapPtr<wchar_t> text)
{
    return ToWString(text.get());
}

inline std::string AdoptString(HeapPtr<char> text)
{
    return text ? text.get() : "";
}

} // namespace quarn
