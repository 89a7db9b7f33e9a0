// The formatter's integers, doubles and byte sizes.
#include "util/string/FormatSink.h"
#include "util/string/LocalizedStrings.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace quarn
{
namespace
{

constexpr std::string_view LowerDigits = "0123456789abcdefghijklmnopqrstuvwxyz";
constexpr std::string_view UpperDigits = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

using WorkArea = std::array<char, 100>;

std::string_view BuildDigits(WorkArea& area, uint64_t value, unsigned base, std::string_view alphabet)
{
    auto first = area.end();
    for (; value > UINT32_MAX; value /= base)
        *--first = alphabet[static_cast<size_t>(value % base)];

    // On x86 a 64-bit division is a library call.
    auto rest = static_cast<uint32_t>(value);
    do
        *--first = alphabet[rest % base];
    while (rest /= base);
    return {first, area.end()};
}

std::string_view SignOf(bool negative, uint32_t flags)
{
    if (negative)
        return "-";
    if (flags & PlusSign)
        return "+";
    return flags & BlankSign ? " " : "";
}

void PutFinite(FormatSink& sink, double magnitude, int decimals)
{
    auto whole = static_cast<uint64_t>(magnitude);
    double scaled = magnitude - static_cast<double>(whole);

    // Decimals are computed as long as they fit 64 bits, which is more than a double's precision. The rest
    // are zeros.
    int computed = 0;
    double one = 1;
    for (; computed < decimals && scaled != 0 && scaled * 10 < 0x1p64; ++computed)
    {
        scaled *= 10;
        one *= 10;
    }
    auto fraction = static_cast<uint64_t>(scaled + 0.5);
    if (scaled + 0.5 >= one)
    {
        fraction = 0;
        ++whole;
    }

    sink.PutInteger(whole, 10, Unset, Unset, 0);
    sink.Put(".");
    if (computed > 0)
        sink.PutInteger(fraction, 10, Unset, computed, 0);
    sink.Pad('0', decimals - computed);
}

struct ByteUnit
{
    int64_t largest;
    int shiftFromKilobytes;
    StringId name;
};

// Exabytes begin early, where a hundred times the size reaches 2^62.
constexpr ByteUnit ByteUnits[] = {
    {(1LL << 20) - 1, 0, StringId::UnitKilobytes},    {(1LL << 30) - 1, 10, StringId::UnitMegabytes},
    {(1LL << 40) - 1, 20, StringId::UnitGigabytes},   {(1LL << 50) - 1, 30, StringId::UnitTerabytes},
    {(1LL << 62) / 100, 40, StringId::UnitPetabytes}, {INT64_MAX, 50, StringId::UnitExabytes},
};

struct Quantity
{
    int64_t digits;
    int decimals;
    StringId unit;
};

Quantity ScaleByteSize(int64_t value, uint32_t flags)
{
    if (value < 1024 && !(flags & AlwaysUnit))
        return {value, 0, StringId::UnitBytes};

    const ByteUnit& unit =
        *std::ranges::find_if(ByteUnits, [&](const ByteUnit& u) { return value <= u.largest; });

    // Whole kilobytes and the rest are scaled apart, because value * 100 could overflow.
    const int64_t hundredths =
        ((value >> 10) * 100 + ((value & 1023) * 100 >> 10)) >> unit.shiftFromKilobytes;

    const bool threeDigits = (flags & HexPrefix) && hundredths != 0;
    if (threeDigits && hundredths >= 10000)
        return {hundredths / 100, 0, unit.name};
    if (threeDigits && hundredths < 1000)
        return {hundredths, 2, unit.name};
    return {hundredths / 10, 1, unit.name};
}

} // namespace

void FormatSink::PutInteger(uint64_t value, unsigned base, int width, int precision, uint32_t flags)
{
    if (base < 2 || base > LowerDigits.size())
        return;

    const bool negative = (flags & Signed) && static_cast<int64_t>(value) < 0;
    const std::string_view sign = flags & Signed ? SignOf(negative, flags) : "";
    const std::string_view prefix = flags & HexPrefix ? "0x" : "";

    WorkArea area;
    std::string_view digits =
        BuildDigits(area, negative ? 0 - value : value, base, flags & UpperCase ? UpperDigits : LowerDigits);

    // The number is `whole`, `point`, the zeros and `digits`. The zeros never enter the work area,
    // so no precision is too large for it.
    const int64_t missing = precision - static_cast<int64_t>(digits.size());
    const int64_t zeros = std::max<int64_t>(missing, 0);
    std::string_view whole;
    std::string_view point;
    if ((flags & FixedPoint) && precision != Unset)
    {
        point = ".";
        whole = missing < 0 ? digits.substr(0, static_cast<size_t>(-missing)) : "0";
        if (missing < 0)
            digits.remove_prefix(whole.size());
    }

    const size_t length = sign.size() + prefix.size() + whole.size() + point.size() + digits.size();
    const int64_t padding = std::max<int64_t>(width - zeros - static_cast<int64_t>(length), 0);

    if (!(flags & (LeftJustify | ZeroPad)))
        Pad(' ', padding);
    Put(sign);
    Put(prefix);
    if (flags & ZeroPad)
        Pad('0', padding);
    Put(whole);
    Put(point);
    Pad('0', zeros);
    Put(digits);
    if ((flags & LeftJustify) && !(flags & ZeroPad))
        Pad(' ', padding);
}

void FormatSink::PutDouble(double value, int width, int precision, uint32_t flags)
{
    const uint64_t start = written;
    if (value >= -0x1p63 && value < 0x1p63)
    {
        Put(SignOf(value < 0, flags));
        PutFinite(*this, std::abs(value), precision == Unset ? 6 : precision);
    }
    else
    {
        // Not a number, infinite, or with more whole digits than an integer holds.
        Put(ErrorText);
    }
    PadFrom(start, width);
}

void FormatSink::PutByteSize(int64_t value, int width, uint32_t flags)
{
    const uint64_t start = written;
    const Quantity quantity = ScaleByteSize(value, flags);

    uint32_t numberFlags = (flags & ~HexPrefix) | Signed;
    if (quantity.decimals > 0)
        numberFlags |= FixedPoint;
    PutInteger(static_cast<uint64_t>(quantity.digits), 10, Unset, quantity.decimals, numberFlags);
    Put(" ");
    Put(GetLocalizedString(quantity.unit));
    PadFrom(start, width);
}

} // namespace quarn
