// The syntax that the language pack and the override file share; see docs/translating.md.
#pragma once

#include "core/StdAfx.h"

#include <span>

namespace quarn
{

// Protects the blanks at the end of a line from editors, and is not a part of the text.
inline constexpr wchar_t EndMark = L'*';

// `bytes` is UTF-8, perhaps with a byte-order mark, and has a NUL after its `size` bytes.
[[nodiscard]] HeapPtr<wchar_t> DecodeLanguageText(const char* bytes, uint64_t size) noexcept;

// Ends the line at `cursor` with a NUL, which the result doesn't cover, and moves `cursor` past the run of
// line breaks after it. The text is used up when `cursor` is at a NUL.
std::span<wchar_t> CutLine(wchar_t*& cursor) noexcept;

// Resolves "\n", "\r", "\x" and "||" in place, and gives the NUL that it puts after the result.
wchar_t* UnescapeLanguageLine(wchar_t* line) noexcept;

} // namespace quarn
