// The formatter's entry points, their targets, and the output of plain text.
#include "util/string/strfmt.h"

#include "core/OwnedString.h"
#include "util/string/FormatSink.h"

#include <algorithm>
#include <type_traits>
#include <utility>

namespace quarn
{
namespace
{

constexpr uint64_t AllocatingLimit = 0x100000;

template <class To, class From>
To* CopyCharacters(To* destination, const From* text, size_t count)
{
    return std::transform(text, text + count, destination,
                          [](From c) { return static_cast<To>(static_cast<std::make_unsigned_t<From>>(c)); });
}

template <class To, class From>
void SinkWriteToBuffer(FormatSink& sink, const From* text, size_t count)
{
    sink.target = CopyCharacters(static_cast<To*>(sink.target), text, count);
}

template <class To, class From>
void SinkAppend(FormatSink& sink, const From* text, size_t count)
{
    CopyCharacters(static_cast<To*>(static_cast<GrowBuffer*>(sink.target)->Reserve(count, sizeof(To))), text,
                   count);
}

template <class Char>
void RunEngine(FormatSink& sink, const Char* format, va_list arguments)
{
    if constexpr (std::is_same_v<Char, char>)
        sink.Format(format, arguments);
    else
        sink.FormatW(format, arguments);
}

template <class Char>
HeapPtr<Char> FormatAllocating(const Char* format, va_list arguments)
{
    GrowBuffer buffer;
    FormatSink sink{SinkAppend<Char, char>, SinkAppend<Char, wchar_t>, 0, AllocatingLimit, &buffer};
    RunEngine(sink, format, arguments);
    *static_cast<Char*>(buffer.Reserve(1, sizeof(Char))) = Char{};
    return HeapPtr<Char>{static_cast<Char*>(std::exchange(buffer.data, nullptr))};
}

template <class Char>
int FormatFixed(Char* buffer, uint64_t size, const Char* format, va_list arguments)
{
    if (size == 0)
        return 0;

    // The result must be able to count what was written.
    const uint64_t limit = std::min<uint64_t>(size - 1, INT32_MAX);
    FormatSink sink{SinkWriteToBuffer<Char, char>, SinkWriteToBuffer<Char, wchar_t>, 0, limit, buffer};
    RunEngine(sink, format, arguments);
    *static_cast<Char*>(sink.target) = Char{};
    return static_cast<int>(sink.written);
}

template <class Char>
void PutJustified(FormatSink& sink, std::basic_string_view<Char> text, int64_t padding, uint32_t flags)
{
    if (padding > 0 && !(flags & LeftJustify))
        sink.Pad(' ', padding);
    sink.Put(text);
    if (padding > 0 && (flags & LeftJustify))
        sink.Pad(' ', padding);
}

// Writes each byte as "%xx" unless `isSafe` lets it pass.
void PutEncoded(FormatSink& sink, const char* text, uint64_t length, bool (*isSafe)(char))
{
    const std::string_view input{text, sink.Clip(length)};
    ConsistencyCheck(input.size() <= INT32_MAX / 3);

    for (const char& c : input)
    {
        if (isSafe(c))
        {
            sink.Put({&c, 1});
        }
        else
        {
            sink.Put("%");
            sink.PutInteger(static_cast<uint8_t>(c), 16, Unset, 2, 0);
        }
    }
}

} // namespace

void FormatSink::Put(std::string_view text)
{
    if (const size_t count = Clip(text.size()))
    {
        writeNarrow(*this, text.data(), count);
        written += count;
    }
}

void FormatSink::Put(std::wstring_view text)
{
    if (const size_t count = Clip(text.size()))
    {
        writeWide(*this, text.data(), count);
        written += count;
    }
}

void FormatSink::Pad(char character, int64_t count)
{
    ConsistencyCheck(count >= 0);

    char piece[64];
    std::ranges::fill(piece, character);
    for (size_t left = Clip(static_cast<uint64_t>(count)); left > 0;)
    {
        const size_t size = std::min(left, sizeof piece);
        Put({piece, size});
        left -= size;
    }
}

void FormatSink::PadFrom(uint64_t start, int width)
{
    Pad(' ', std::max<int64_t>(width - static_cast<int64_t>(written - start), 0));
}

void FormatSink::PutString(const char* text, uint64_t length, int width, uint32_t flags)
{
    const size_t count = Clip(length);
    if (count == 0)
        return;

    // A text that fills its width is never padded, not even when the limit cuts it.
    const int64_t padding = std::cmp_equal(length, width) ? 0 : width - static_cast<int64_t>(count);
    PutJustified(*this, std::string_view{text, count}, padding, flags);
}

void FormatSink::PutWString(const wchar_t* text, uint64_t count, int width, uint32_t flags)
{
    if (const size_t clipped = Clip(count))
        PutJustified(*this, std::wstring_view{text, clipped}, width - static_cast<int64_t>(clipped), flags);
}

void FormatSink::PutUrlEncoded(const char* text, uint64_t length)
{
    PutEncoded(*this, text, length, [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               std::string_view{"-./_~"}.find(c) != std::string_view::npos;
    });
}

void FormatSink::PutPercentEncoded(const char* text, uint64_t length)
{
    PutEncoded(*this, text, length, [](char) { return false; });
}

HeapPtr<char> VFormatAlloc(const char* format, va_list arguments)
{
    return FormatAllocating(format, arguments);
}

HeapPtr<wchar_t> VFormatAllocW(const wchar_t* format, va_list arguments)
{
    return FormatAllocating(format, arguments);
}

std::string FormatString(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    HeapPtr<char> text = VFormatAlloc(format, arguments);
    va_end(arguments);
    return AdoptString(std::move(text));
}

std::wstring FormatWString(const wchar_t* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    HeapPtr<wchar_t> text = VFormatAllocW(format, arguments);
    va_end(arguments);
    return AdoptWideString(std::move(text));
}

int FormatToBuffer(char* buffer, uint64_t size, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const int written = FormatFixed(buffer, size, format, arguments);
    va_end(arguments);
    return written;
}

int FormatToBufferW(wchar_t* buffer, uint64_t size, const wchar_t* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const int written = FormatFixed(buffer, size, format, arguments);
    va_end(arguments);
    return written;
}

void AppendFormat(GrowBuffer& buffer, const char* format, ...)
{
    char text[32768];
    va_list arguments;
    va_start(arguments, format);
    const int written = FormatFixed(text, sizeof text, format, arguments);
    va_end(arguments);
    buffer.Append(text, static_cast<uint64_t>(written), 1);
}

} // namespace quarn
