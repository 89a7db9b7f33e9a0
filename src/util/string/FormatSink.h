// The inside of the formatter; everyone else uses strfmt.h.
#pragma once

#include "util/string/strfmt.h"

#include <string_view>

namespace quarn
{

class BencEntity;

// The text of conversion D. Defined in bencode/, which itself depends on the formatter.
std::string DumpBencDictionary(const BencEntity& entity);

enum FormatFlag : uint32_t
{
    LeftJustify = 0x001,
    PlusSign = 0x002,
    BlankSign = 0x004,
    HexPrefix = 0x008,
    ZeroPad = 0x010,
    UpperCase = 0x020,
    Signed = 0x040,
    FixedPoint = 0x080,
    WithPort = 0x100,
    AlwaysUnit = 0x200,
};

// A width or precision that the directive doesn't give.
inline constexpr int Unset = -1;

inline constexpr std::string_view NullText = "<NULL>";
inline constexpr std::string_view ErrorText = "<ERROR>";

// What stands between a '%' and its conversion character.
struct FormatSpec
{
    int width = Unset;
    int precision = Unset;
    char length = '\0';
    uint32_t flags = 0;
};

// The output of one formatting call. Every piece is clipped to the room that is left before it
// reaches a write function, so those check nothing.
struct FormatSink
{
    void (*writeNarrow)(FormatSink& sink, const char* text, size_t count);
    void (*writeWide)(FormatSink& sink, const wchar_t* text, size_t count);
    uint64_t written;
    uint64_t limit;
    void* target; // the next free character of a fixed buffer, or a GrowBuffer

    void Format(const char* format, va_list arguments);
    void FormatW(const wchar_t* format, va_list arguments);

    // False, with no argument read, for the conversions that depend on the format's width and for
    // unknown ones.
    bool PutConversion(int conversion, const FormatSpec& spec, va_list& arguments);

    uint64_t Room() const { return limit - written; }
    size_t Clip(uint64_t count) const { return static_cast<size_t>(std::min(count, Room())); }
    void Put(std::string_view text);
    void Put(std::wstring_view text);
    void Pad(char character, int64_t count);

    // Adds blanks until `width` characters have been written since `start`.
    void PadFrom(uint64_t start, int width);

    void PutString(const char* text, uint64_t length, int width, uint32_t flags);
    void PutWString(const wchar_t* text, uint64_t count, int width, uint32_t flags);
    void PutUrlEncoded(const char* text, uint64_t length);
    void PutPercentEncoded(const char* text, uint64_t length);

    void PutInteger(uint64_t value, unsigned base, int width, int precision, uint32_t flags);
    void PutDouble(double value, int width, int precision, uint32_t flags);
    void PutByteSize(int64_t value, int width, uint32_t flags);

    void PutIPv4(uint32_t address, int width, int precision, uint32_t flags);
    void PutIPv6(const uint8_t* address, int width, int precision, uint32_t flags);
    void PutSockAddr(const SocketAddress* record, int width, int precision, uint32_t flags);
};

} // namespace quarn
