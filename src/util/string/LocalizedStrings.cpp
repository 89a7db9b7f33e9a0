#include "util/string/LocalizedStrings.h"

namespace quarn
{

std::array<std::wstring, StringCount> LocalizedStrings;

} // namespace quarn
