// The program's own printf. A directive is %[flags][width][.precision][l|L]conversion.
//
//   flags        - + space 0 as usual; # puts "0x" before a number of any base;
//                : makes the precision count digits after a decimal point ("%:.2d" of 150 is 1.50)
//   d i u x X o b   32-bit integers; 64-bit with L
//   c s S        a character; a text of the format's own width; a text of the other width
//   m            exactly `precision` bytes, NULs included
//   f p          a double in fixed notation; a pointer
//   B H h        a std::vector<uint8_t>*, a 20-byte hash (upper, lower case), in hexadecimal
//   D            a BencEntity* that is a dictionary, as readable text
//   I V A a      an IPv4 value, a 16-byte IPv6 address, a SocketAddress* with and without its port
//   U e          narrow text, URL-encoded or with every byte encoded
//   Z z          an int64_t byte count with its unit; z never uses plain bytes
//
// Formatting never fails: output beyond the limit is dropped. Nor does it convert code pages: narrow
// text is widened byte by byte, and wide text is narrowed to its low bytes.
#pragma once

#include "core/GrowBuffer.h"

#include <cstdarg>
#include <string>

namespace quarn
{

struct SocketAddress
{
    uint8_t family;      // AF_INET, or anything else for IPv6
    uint8_t address[16]; // network byte order; an IPv4 address is the last four bytes
    uint16_t port;       // host byte order
};

// These four give at most 1,048,576 characters.
std::string FormatString(const char* format, ...);
std::wstring FormatWString(const wchar_t* format, ...);
[[nodiscard]] HeapPtr<char> VFormatAlloc(const char* format, va_list arguments);
[[nodiscard]] HeapPtr<wchar_t> VFormatAllocW(const wchar_t* format, va_list arguments);

// Store at most `size` - 1 characters and a NUL, and give the number of characters.
int FormatToBuffer(char* buffer, uint64_t size, const char* format, ...);
int FormatToBufferW(wchar_t* buffer, uint64_t size, const wchar_t* format, ...);

// Appends at most 32,767 bytes, and no NUL, to a byte buffer.
void AppendFormat(GrowBuffer& buffer, const char* format, ...);

} // namespace quarn
