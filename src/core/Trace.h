#pragma once

namespace quarn
{

enum class TraceCategory
{
    FileInfo = 0x002,
    Zip = 0x800,
};

// Marks the places where the core library has something to tell. The shell extensions keep it silent;
// their diagnostic log is a separate thing.
inline void Trace(TraceCategory, const wchar_t* /*format*/, ...) noexcept {}

} // namespace quarn
