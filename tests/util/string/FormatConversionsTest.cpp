#include "ExpectFormat.h"
#include "bencode/BencParser.h"
#include "core/UniqueResource.h"
#include "util/string/LocalizedStrings.h"

#include <ws2tcpip.h>

#include <numeric>

namespace quarn::test
{
using namespace std::literals;

TEST(FormatConversions, PointersBytesAndHashes)
{
    const auto* pointer = reinterpret_cast<void*>(uintptr_t{0x80001234});
    ExpectFormat("0x0000000080001234 0x80001234 7", "%p %.4p %d", pointer, pointer, 7);

    const std::vector<uint8_t> bytes{0x00, 0xAB};
    const std::vector<uint8_t> many(2000, 0x11);
    ExpectFormat("00AB 0x000xAB", "%9B %#B", &bytes, &bytes);
    ExpectFormat(std::string(2048, '1'), "%B", &many);

    uint8_t hash[20];
    std::iota(hash, hash + 20, uint8_t{0xF0});
    ExpectFormat("F0F1F2F3F4F5F6F7F8F9FAFBFCFDFEFF00010203", "%H", hash);
    ExpectFormat("f0f1f2f3f4f5f6f7f8f9fafbfcfdfeff00010203", "%h", hash);

    ExpectFormat("", "%B%H%h%D", nullptr, nullptr, nullptr, nullptr);
}

TEST(FormatConversions, Addresses)
{
    const std::pair<const char*, const char*> octets[] = {
        {"%I", "192.168.1.10"},         {"%03I", "192.168.001.010"}, {"%-016I|", "192.168.001.010 |"},
        {"%16I|", "192.168.1.10    |"}, {"%.3I", "192.168.001.010"},
    };
    for (const auto& [format, expected] : octets)
        ExpectFormat(expected, format, 0xC0A8010Au);

    const SocketAddress v4{AF_INET, {9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 0, 0, 1}, 80};
    const SocketAddress mapped{AF_INET6, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 255, 255, 10, 0, 0, 1}, 80};
    const SocketAddress v6{AF_INET6, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}, 443};
    ExpectFormat("10.0.0.1:80 10.0.0.1:80 10.0.0.1", "%A %A %a", &v4, &mapped, &v4);
    ExpectFormat("[::1]:443  |::1", "%11A|%a", &v6, &v6);
    ExpectFormat("   ::1 ::", "%6V %.2V", v6.address, v6.address);
    ExpectFormat("<NULL><NULL><NULL>", "%V%A%a", nullptr, nullptr, nullptr);
}

TEST(FormatConversions, Encodings)
{
    ExpectFormat("a%20b/c%3fd-._~%c3%a9", "%30U", "a b/c?d-._~\xC3\xA9");
    ExpectFormat("a%00b", "%.3U", "a\0bcd");
    ExpectFormat("%3cNULL%3e", "%.99U", nullptr);
    ExpectFormat("%41%2f", "%e", "A/");

    char buffer[5];
    FormatToBuffer(buffer, sizeof buffer, "%e", "abcdef");
    EXPECT_STREQ(buffer, "%61%");
}

TEST(FormatConversions, ByteSizes)
{
    ExpectFormat("1.0 ", "%Z", int64_t{1024});

    const ScopeExit forget{[] { LocalizedStrings.fill({}); }};
    std::ranges::copy(std::array{L"B", L"EB", L"GB", L"kB", L"MB", L"PB", L"TB"}, LocalizedStrings.begin());
    const std::tuple<const char*, int64_t, const char*> cases[] = {
        {"%Z", 0, "0 B"},
        {"%Z", -5, "-5 B"},
        {"%#Z", 1023, "1023 B"},
        {"%10Z|", 1536, "1.5 kB    |"},
        {"%Z", 1048575, "1023.9 kB"},
        {"%Z", 1048576, "1.0 MB"},
        {"%Z", 1LL << 30, "1.0 GB"},
        {"%Z", 1LL << 40, "1.0 TB"},
        {"%Z", 46116860184273879, "40.9 PB"},
        {"%Z", 46116860184273880, "0.0 EB"},
        {"%#Z", INT64_MAX, "7.99 EB"},
        {"%#Z", 1536, "1.50 kB"},
        {"%#Z", 15360, "15.0 kB"},
        {"%#Z", 153600, "150 kB"},
        {"%z", 100, "0.0 kB"},
        {"%#z", 100, "0.09 kB"},
        {"%#z", 0, "0.0 kB"},
        {"%z", -1536, "-1.5 kB"},
    };
    for (const auto& [format, value, expected] : cases)
        ExpectFormat(expected, format, value);
}

TEST(FormatConversions, DumpsDictionaries)
{
    const std::pair<std::string, std::string> cases[] = {
        {"de", "{  }"},
        {"le", "invalid"},
        {"d1:ni-5e4:hash2:\x01\xAB"
         "6:secret2:pwe",
         R"({ "hash": "1AB", "n": -5, "secret": "***" })"},
        {"d1:pl1:aleee", R"({ "p": [ "a", [  ] ] })"},
        {"d7:share\0x1:\ne"s, R"({ "share\u0000x": "A" })"},
        {"d1:s10:\b\t\n\f\r\"\\\x1F\xC3\xA9"
         "e",
         "{ \"s\": \"\\b\\t\\n\\f\\r\\\"\\\\\\u001f\xC3\xA9\" }"},
    };
    for (const auto& [input, expected] : cases)
    {
        BencEntity entity;
        ASSERT_TRUE(BencParse(input.data(), entity, input.data() + input.size())) << input;
        EXPECT_EQ(FormatString("%80.2D", &entity), expected);
    }

    BencEntity dict = BencEntity::EmptyDict();
    const auto isOdd = [](void*, uint64_t i, BencEntity& item) { item = BencEntity::FromBoolean(i % 2); };
    dict.DictSet("odd", BencEntity::FromGenerator(isOdd, nullptr, 2));
    ExpectFormat(R"({ "odd": [ false, true ] })", "%D", &dict);
}

} // namespace quarn::test
