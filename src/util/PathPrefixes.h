// How the Windows paths begin that have no drive letter in front.
#pragma once

#include <string_view>

namespace quarn
{

inline constexpr std::wstring_view UncPrefix = LR"(\\)";
inline constexpr std::wstring_view DevicePrefix = LR"(\\.\)";
inline constexpr std::wstring_view LongPrefix = LR"(\\?\)";
inline constexpr std::wstring_view LongUncPrefix = LR"(\\?\UNC\)";

} // namespace quarn
