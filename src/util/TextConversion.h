// Between narrow and wide text. Invalid sequences become U+FFFD; no conversion fails.
#pragma once

#include "core/StdAfx.h"

#include <string>
#include <string_view>

namespace quarn
{

// As a length: the text ends at its first NUL.
inline constexpr uint64_t UpToNul = UINT64_MAX;

// Null only for a null text. Code page 0 means UTF-8 here, not ANSI. `outLength` receives the length
// of the result up to its first NUL. A text too long for Windows to convert gives an empty result.
[[nodiscard]] HeapPtr<wchar_t> MultiByteToWideAlloc(uint32_t codePage, const char* text, uint64_t length,
                                                    uint64_t* outLength = nullptr) noexcept;

// Both results end at the first NUL.
std::wstring FromUtf8(std::string_view text);
std::string ToUtf8(const std::wstring& text);

// The bytes stored, NUL included, or with size 0 the bytes needed; 0 on failure.
int WideToUtf8(const wchar_t* text, char* buffer, int size) noexcept;

} // namespace quarn
