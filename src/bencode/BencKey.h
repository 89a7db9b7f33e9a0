#pragma once

#include "core/GrowBuffer.h"

namespace quarn
{

// The bytes of a bencode string or dictionary key. They may be anything, NUL included; an owned
// string is followed by a NUL that `length` doesn't count.
struct BencKey : GrowBuffer, CheckedNew
{
    bool borrowed = false; // `data` is someone else's and is never freed here

    BencKey() = default;
    explicit BencKey(std::string_view bytes) noexcept { Assign(bytes.data(), bytes.size()); }
    BencKey(BencKey&&) = default;
    ~BencKey() { Release(); }

    // Only for an empty key.
    void Assign(const char* bytes, uint64_t count) noexcept;

    // Replaces the bytes by `text` in UTF-8; null leaves the key empty.
    void AssignWide(const wchar_t* text) noexcept;

    void Release() noexcept;

    // The bytes before the first NUL.
    std::string_view Text() const noexcept { return View().substr(0, View().find('\0')); }
};

// The order of dictionary keys: by unsigned bytes up to a NUL that both have, then by length.
bool IsKeyLess(std::string_view a, std::string_view b) noexcept;

} // namespace quarn
