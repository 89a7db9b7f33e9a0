// The formatter's network addresses.
#include "util/string/FormatSink.h"

#include <ws2tcpip.h>

#include <algorithm>
#include <cstring>

namespace quarn
{
namespace
{

constexpr uint8_t MappedIPv4Prefix[] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF};

bool IsIPv4(const SocketAddress& record)
{
    return record.family == AF_INET ||
           std::memcmp(record.address, MappedIPv4Prefix, sizeof MappedIPv4Prefix) == 0;
}

uint32_t IPv4Of(const SocketAddress& record)
{
    uint32_t address;
    std::memcpy(&address, record.address + sizeof MappedIPv4Prefix, sizeof address);
    return ntohl(address);
}

} // namespace

void FormatSink::PutIPv4(uint32_t address, int width, int precision, uint32_t flags)
{
    // With '0' the width is that of each octet; "%-0" asks for three digits each and pads the whole.
    int octetWidth = Unset;
    if ((flags & ZeroPad) && (flags & LeftJustify) && width != 0)
        octetWidth = 3;
    else if (flags & ZeroPad)
        std::swap(octetWidth, width);

    const uint64_t start = written;
    for (const int shift : {24, 16, 8, 0})
    {
        PutInteger(address >> shift & 0xFF, 10, octetWidth, precision, flags);
        if (shift != 0)
            Put(".");
    }
    PadFrom(start, width);
}

void FormatSink::PutIPv6(const uint8_t* address, int width, int precision, uint32_t flags)
{
    char buffer[40];
    std::string_view text = NullText;
    if (address)
        text = inet_ntop(AF_INET6, address, buffer, sizeof buffer) ? buffer : ErrorText;
    if (precision != Unset)
        text = text.substr(0, static_cast<size_t>(precision));
    PutString(text.data(), text.size(), width, flags);
}

void FormatSink::PutSockAddr(const SocketAddress* record, int width, int precision, uint32_t flags)
{
    const uint64_t start = written;
    const bool withPort = record && (flags & WithPort);
    flags &= ~WithPort;

    if (!record)
    {
        Put(NullText);
    }
    else if (IsIPv4(*record))
    {
        PutIPv4(IPv4Of(*record), 0, precision, flags);
    }
    else
    {
        Put(withPort ? "[" : "");
        PutIPv6(record->address, Unset, precision, flags);
        Put(withPort ? "]" : "");
    }

    if (withPort)
    {
        Put(":");
        PutInteger(record->port, 10, 0, precision, flags);
    }
    PadFrom(start, width);
}

} // namespace quarn
