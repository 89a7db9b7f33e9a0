#include "ExpectFailedCheck.h"
#include "ExpectFormat.h"
#include "util/string/FormatSink.h"

#include <cmath>

namespace quarn::test
{
using namespace std::literals;

TEST(Format, Integers)
{
    const std::tuple<const char*, int, const char*> cases[] = {
        {"%d", -5, "-5"},           {"%i", 0, "0"},
        {"%lu", -1, "4294967295"},  {"%5d|", 42, "   42|"},
        {"%-5d|", 42, "42   |"},    {"%-05d", 42, "00042"},
        {"%05d", -42, "-0042"},     {"% d", 42, " 42"},
        {"% +d", 42, "+42"},        {"%+u", 42, "42"},
        {"%.3d", 7, "007"},         {"%.0d", 0, "0"},
        {"%#06x", 255, "0x00ff"},   {"%X", 0xBEEF, "BEEF"},
        {"%#o", 8, "0x10"},         {"%#b", 5, "0x101"},
        {"%:.2d", 12345, "123.45"}, {"%:.3d", -5, "-0.005"},
        {"%:.3d", 123, "0.123"},    {"%:.0d", 12, "12."},
        {"%:7.1d", 15, "    1.5"},  {"%:d", 12, "12"},
        {"%.2:d", 1, "d"},
    };
    for (const auto& [format, value, expected] : cases)
        ExpectFormat(expected, format, value);

    ExpectFormat("-9223372036854775808 7", "%Ld %d", INT64_MIN, 7);
    ExpectFormat("ffffffffffffffff", "%Lx", UINT64_MAX);
    ExpectFormat("42   |007", "%*d|%.*d", -5, 42, 3, 7);
}

TEST(Format, Doubles)
{
    const std::tuple<const char*, double, const char*> cases[] = {
        {"%f", 1.5, "1.500000"},
        {"%f", -0.25, "-0.250000"},
        {"%.2f", 1.999, "2.00"},
        {"%.1f", -0.99, "-1.0"},
        {"%.0f", 2.5, "3."},
        {"%+.2f", 0.05, "+0.05"},
        {"%08.2f|", 3.14159, "3.14    |"},
        {"%.22f", 0.5, "0.5000000000000000000000"},
        {"%.20f", 7e-20, "0.00000000000000000007"},
        {"%.30f", 1.256e-28, "0.000000000000000000000000000126"},
        {"%.20f", 0.125, "0.12500000000000000000"},
        {"%f", NAN, "<ERROR>"},
        {"%f", -INFINITY, "<ERROR>"},
        {"%f", 1e19, "<ERROR>"},
    };
    for (const auto& [format, value, expected] : cases)
        ExpectFormat(expected, format, value);
}

TEST(Format, Strings)
{
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"%5s", "", ""},           {"%05s", "ab", "   ab"},
        {"%-5s|", "ab", "ab   |"}, {"%.s", "abc", "abc"},
        {"%.2s", "abc", "ab"},     {"%s", nullptr, "<NULL>"},
        {"%.4s", nullptr, "<NUL"}, {"%s", reinterpret_cast<const char*>(0xFFFF), "<ERROR>"},
    };
    for (const auto& [format, text, expected] : cases)
    {
        EXPECT_EQ(FormatString(format, text), expected) << format;
        const bool isText = reinterpret_cast<uintptr_t>(text) > 0xFFFF;
        const std::wstring wide = isText ? Widen(text) : L"";
        EXPECT_EQ(
            FormatWString(Widen(format).c_str(), isText ? static_cast<const void*>(wide.c_str()) : text),
            Widen(expected))
            << format;
    }
    EXPECT_EQ(FormatString("%.*s|", -3, "abc"), "|");
}

TEST(Format, ChangesWidthWithoutACodePage)
{
    EXPECT_EQ(FormatString("%S %c", L"\u0141b", 0x141), "Ab A");
    EXPECT_EQ(FormatWString(L"%S%2c", "A\xE9", 0x141), L"A\u00E9 \u0141");
}

TEST(Format, OddDirectivesTakeNoArgument)
{
    ExpectFormat("% % 1 abc", "%% %5% %y%d abc%-5", 1);
    EXPECT_EQ(FormatWString(L"%\u0164%d", 1), L"1");
}

TEST(Format, CountedBytesMayHoldNul)
{
    char buffer[16];
    const int length = FormatToBuffer(buffer, sizeof buffer, "%4.3m|%m", "ab\0c", "xy");
    EXPECT_EQ(std::string(buffer, length), " ab\0|xy"s);
    ExpectFormat("<NULL>", "%.9m", nullptr);
}

TEST(Format, StopsAtTheEndOfAFixedBuffer)
{
    const std::tuple<size_t, const char*, const char*, std::string> cases[] = {
        {5, "abcdefg", "", "abcd"},       {1, "abc", "", ""},
        {4, "%6s", "abc", "   "},         {3, "%4s", "abcd", "ab"},
        {4, "%99999999999s", "a", "   "}, {6, "%.200x", nullptr, "00000"},
    };
    for (const auto& [size, format, text, expected] : cases)
    {
        std::string buffer(size + 1, '#');
        EXPECT_EQ(FormatToBuffer(buffer.data(), size, format, text), std::ssize(expected)) << format;
        EXPECT_EQ(buffer, expected + "\0#"s) << format;
    }

    std::wstring wide = L"#####";
    EXPECT_EQ(FormatToBufferW(wide.data(), 4, L"%*d", INT_MIN, 12), 3);
    EXPECT_EQ(wide, L"12 \0#"s);
}

TEST(Format, GrowingTargetsHaveLimitsToo)
{
    EXPECT_EQ(FormatString("%2000000d", 1), std::string(1048576, ' '));
    EXPECT_EQ(FormatWString(L"%:.2000000d", 1), L"0." + std::wstring(1048574, L'0'));

    GrowBuffer buffer;
    AppendFormat(buffer, "%d", 7);
    AppendFormat(buffer, "%s", std::string(40000, 'x').c_str());
    EXPECT_EQ(buffer.View(), '7' + std::string(32767, 'x'));
}

TEST(FormatDeathTest, NegativePaddingFailsTheCheck)
{
    EXPECT_FAILED_CHECK(FormatSink{}.Pad(' ', -1), "util/string/strfmt");
}

} // namespace quarn::test
