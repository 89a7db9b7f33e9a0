#include "shellext/base/ClassIds.h"

#include <strsafe.h>

namespace quarn
{
namespace
{

std::wstring FormatBounded(const wchar_t* format, auto... numbers)
{
    wchar_t text[MAX_PATH / sizeof(wchar_t)];
    StringCbPrintfW(text, sizeof text, format, numbers...);
    return text;
}

} // namespace

std::wstring MakeClassIdString(ClassIndex index)
{
    return FormatBounded(L"{7C4D2E%02X-A913-%04X-%02X%02X-6B1F08E3D254}", static_cast<int>(index),
                         QUARN_VERSION_PATCH, QUARN_VERSION_MINOR, QUARN_VERSION_MAJOR);
}

std::wstring GetVersionString()
{
    return FormatBounded(L"%d.%d.%d", QUARN_VERSION_MAJOR, QUARN_VERSION_MINOR, QUARN_VERSION_PATCH);
}

} // namespace quarn
