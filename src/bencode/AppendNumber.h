#pragma once

#include "util/string/strfmt.h"

namespace quarn
{

// AppendFormat for one number. Its small buffer matters in the functions that recurse.
template <class Number>
void AppendNumber(GrowBuffer& buffer, const char* format, Number number)
{
    char text[64];
    buffer.Append({text, static_cast<size_t>(FormatToBuffer(text, sizeof text, format, number))});
}

} // namespace quarn
