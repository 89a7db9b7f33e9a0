// Walks a format text: parses each directive, takes its arguments and picks the conversion.
#include "util/string/FormatSink.h"

#include <algorithm>
#include <span>
#include <type_traits>
#include <vector>

namespace quarn
{
namespace
{

constexpr uint32_t FlagOf(int character)
{
    switch (character)
    {
    case '-':
        return LeftJustify;
    case '+':
        return PlusSign;
    case ' ':
        return BlankSign;
    case '#':
        return HexPrefix;
    case '0':
        return ZeroPad;
    case ':':
        return FixedPoint;
    default:
        return 0;
    }
}

// Unset when there is no digit; a number too large for an int gives the largest one.
template <class Char>
int ParseCount(const Char*& position)
{
    int64_t count = Unset;
    for (; *position >= '0' && *position <= '9'; ++position)
        count = std::min<int64_t>(std::max<int64_t>(count, 0) * 10 + (*position - '0'), INT32_MAX);
    return static_cast<int>(count);
}

// Moves `position` from a '%' to its conversion character.
template <class Char>
FormatSpec ParseFormatSpec(const Char*& position, va_list& arguments)
{
    FormatSpec spec;
    while (const uint32_t flag = FlagOf(*++position))
        spec.flags |= flag;

    if (*position == '*')
    {
        ++position;
        const int width = va_arg(arguments, int);
        if (width < 0)
            spec.flags |= LeftJustify;
        spec.width = std::abs(std::max(width, -INT32_MAX));
    }
    else
    {
        spec.width = ParseCount(position);
    }

    if (*position == '.' && position[1] == '*')
    {
        position += 2;
        spec.precision = std::max(va_arg(arguments, int), 0);
    }
    else if (*position == '.')
    {
        spec.precision = ParseCount(++position);
    }

    if (*position == 'l' || *position == 'L')
        spec.length = static_cast<char>(*position++);
    return spec;
}

template <class Char>
void PutCounted(FormatSink& sink, const Char* text, size_t length, const FormatSpec& spec)
{
    if constexpr (std::is_same_v<Char, char>)
        sink.PutString(text, length, spec.width, spec.flags);
    else
        sink.PutWString(text, length, spec.width, spec.flags);
}

template <class Char>
void PutText(FormatSink& sink, const Char* text, const FormatSpec& spec)
{
    const size_t longest = spec.precision == Unset ? SIZE_MAX : static_cast<size_t>(spec.precision);

    // Windows maps nothing below 64 KiB, so such a "pointer" is a number passed by mistake.
    if (reinterpret_cast<uintptr_t>(text) < 0x10000)
    {
        const std::string_view mark = (text ? ErrorText : NullText).substr(0, longest);
        Char inOwnWidth[ErrorText.size()];
        std::ranges::copy(mark, inOwnWidth);
        PutCounted(sink, inOwnWidth, mark.size(), spec);
        return;
    }

    size_t length = 0;
    while (length < longest && text[length])
        ++length;
    PutCounted(sink, text, length, spec);
}

template <class Char>
void RunFormat(FormatSink& sink, const Char* position, va_list arguments)
{
    using OtherChar = std::conditional_t<std::is_same_v<Char, char>, wchar_t, char>;

    while (sink.Room() > 0)
    {
        const Char* const literal = position;
        while (*position && *position != '%')
            ++position;
        sink.Put(std::basic_string_view<Char>{literal, position});
        if (!*position)
            return;

        const FormatSpec spec = ParseFormatSpec(position, arguments);
        const Char conversion = *position++;
        if (!conversion)
            return;
        if (sink.PutConversion(conversion, spec, arguments))
            continue;

        if (conversion == 's')
        {
            PutText(sink, va_arg(arguments, const Char*), spec);
        }
        else if (conversion == 'S')
        {
            PutText(sink, va_arg(arguments, const OtherChar*), spec);
        }
        else if (conversion == 'c')
        {
            const auto character = static_cast<Char>(va_arg(arguments, int));
            PutCounted(sink, &character, 1, spec);
        }
    }
}

void PutIntegerArgument(FormatSink& sink, unsigned base, uint32_t ownFlags, const FormatSpec& spec,
                        va_list& arguments)
{
    uint64_t value;
    if (spec.length == 'L')
        value = va_arg(arguments, uint64_t);
    else if (ownFlags & Signed)
        value = static_cast<uint64_t>(int64_t{va_arg(arguments, int)});
    else
        value = va_arg(arguments, unsigned);
    sink.PutInteger(value, base, spec.width, spec.precision, spec.flags | ownFlags);
}

// The text of m, U and e, where a precision is the exact length and may cover NULs.
std::string_view CountedText(const char* text, int precision)
{
    if (!text)
        return precision == Unset ? NullText : NullText.substr(0, static_cast<size_t>(precision));
    return precision == Unset ? std::string_view{text}
                              : std::string_view{text, static_cast<size_t>(precision)};
}

void PutBytes(FormatSink& sink, const std::vector<uint8_t>* bytes, uint32_t flags)
{
    constexpr size_t MostBytes = 1024;
    if (!bytes)
        return;
    for (const uint8_t byte : std::span{*bytes}.first(std::min(bytes->size(), MostBytes)))
        sink.PutInteger(byte, 16, 1, 2, flags | UpperCase);
}

void PutHash(FormatSink& sink, const uint8_t* hash, uint32_t flags)
{
    constexpr size_t HashSize = 20;
    if (!hash)
        return;
    for (const uint8_t* word = hash; word < hash + HashSize; word += 4)
        sink.PutInteger(uint32_t{word[0]} << 24 | word[1] << 16 | word[2] << 8 | word[3], 16, Unset, 8,
                        flags);
}

} // namespace

void FormatSink::Format(const char* format, va_list arguments)
{
    RunFormat(*this, format, arguments);
}

void FormatSink::FormatW(const wchar_t* format, va_list arguments)
{
    RunFormat(*this, format, arguments);
}

bool FormatSink::PutConversion(int conversion, const FormatSpec& spec, va_list& arguments)
{
    const auto [width, precision, length, flags] = spec;
    switch (conversion)
    {
    case '%':
        Put("%");
        break;
    case 'd':
    case 'i':
        PutIntegerArgument(*this, 10, Signed, spec, arguments);
        break;
    case 'u':
        PutIntegerArgument(*this, 10, 0, spec, arguments);
        break;
    case 'x':
        PutIntegerArgument(*this, 16, 0, spec, arguments);
        break;
    case 'X':
        PutIntegerArgument(*this, 16, UpperCase, spec, arguments);
        break;
    case 'o':
        PutIntegerArgument(*this, 8, 0, spec, arguments);
        break;
    case 'b':
        PutIntegerArgument(*this, 2, 0, spec, arguments);
        break;
    case 'f':
        PutDouble(va_arg(arguments, double), width, precision, flags);
        break;
    case 'p':
        PutInteger(reinterpret_cast<uintptr_t>(va_arg(arguments, const void*)), 16, width,
                   precision == Unset ? 16 : precision, flags | HexPrefix);
        break;
    case 'm': {
        const std::string_view text = CountedText(va_arg(arguments, const char*), precision);
        PutString(text.data(), text.size(), width, flags);
        break;
    }
    case 'U':
    case 'e': {
        const std::string_view text = CountedText(va_arg(arguments, const char*), precision);
        if (conversion == 'U')
            PutUrlEncoded(text.data(), text.size());
        else
            PutPercentEncoded(text.data(), text.size());
        break;
    }
    case 'B':
        PutBytes(*this, va_arg(arguments, const std::vector<uint8_t>*), flags);
        break;
    case 'H':
        PutHash(*this, va_arg(arguments, const uint8_t*), flags | UpperCase);
        break;
    case 'h':
        PutHash(*this, va_arg(arguments, const uint8_t*), flags);
        break;
    case 'D':
        if (const auto* entity = va_arg(arguments, const BencEntity*))
            Put(DumpBencDictionary(*entity));
        break;
    case 'I':
        PutIPv4(va_arg(arguments, uint32_t), width, precision, flags);
        break;
    case 'V':
        PutIPv6(va_arg(arguments, const uint8_t*), width, precision, flags);
        break;
    case 'A':
        PutSockAddr(va_arg(arguments, const SocketAddress*), width, precision, flags | WithPort);
        break;
    case 'a':
        PutSockAddr(va_arg(arguments, const SocketAddress*), width, precision, flags);
        break;
    case 'Z':
        PutByteSize(va_arg(arguments, int64_t), width, flags);
        break;
    case 'z':
        PutByteSize(va_arg(arguments, int64_t), width, flags | AlwaysUnit);
        break;
    default:
        return false;
    }
    return true;
}

} // namespace quarn
