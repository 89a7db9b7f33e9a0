#include "bencode/BencParser.h"
#include "core/UniqueResource.h"

#include <gtest/gtest.h>

#include <random>
#include <thread>

namespace quarn::test
{
using namespace std::literals;

namespace
{

const char* Parse(std::string_view input, BencEntity& entity)
{
    return BencParse(input.data(), entity, input.data() + input.size());
}

std::string Written(const BencEntity& entity)
{
    GrowBuffer buffer;
    BencEntity::Serialize(buffer, entity);
    return std::string{buffer.View()};
}

std::string Repeated(std::string_view piece, size_t count)
{
    std::string text;
    while (count--)
        text += piece;
    return text;
}

} // namespace

TEST(Bencode, ParsesAndWritesTheCanonicalForm)
{
    const std::string many = 'l' + Repeated("i1e", 40) + 'e';
    const std::pair<std::string, std::string> cases[] = {
        {"de", "de"},
        {many, many},
        {"l0:3:a\0bd1:xleee"s, "l0:3:a\0bd1:xleee"s},
        {"l003:abce", "l3:abce"},
        {"d1:\xE9i4e1:bi1e2:abi2e1:ai3ee", "d1:ai3e2:abi2e1:bi1e1:\xE9i4ee"},
        {"d3:a\0bi1e4:a\0bci2ee"s, "d1:ai1e1:ai2ee"},
        {"li-0ei007eiei-ee", "li0ei7ei0ei0ee"},
        {"li99999999999999999999ei-99999999999999999999ee", "li9223372036854775807ei-9223372036854775808ee"},
        {"li12li3eee", "li12eli3eee"},
        {"li5:e", "li5ee"},
        {"li12:xxxxxxxxxxxi3ee", "li12ei3ee"},
        {"li12345678901234:e", ""},
        {"li1234567890123:e", "li1234567890123ee"},
    };
    for (const auto& [input, expected] : cases)
    {
        BencEntity entity;
        Parse(input, entity);
        EXPECT_EQ(Written(entity), expected) << input;
    }
}

TEST(Bencode, RefusesMalformedInputAndKeepsNothing)
{
    for (const std::string& input :
         {""s, "i1e"s, "3:abc"s, "e"s, "li1e"s, "lxe"s, "li12xe"s, "l3"s, "l3xabce"s, "l-1:e"s, "d1:a5:abce"s,
          "l4294967297:ae"s, 'l' + std::string(30, '9') + ":e", "di1ei2ee"s, "d1:ae"s, "d1:ai1e1:ai2ee"s,
          "d3:a\0xi1e3:a\0yi2ee"s})
    {
        BencEntity entity = BencEntity::EmptyList();
        EXPECT_EQ(Parse(input, entity), nullptr) << input;
        EXPECT_EQ(entity.Type(), BencType::None) << input;
    }
}

TEST(Bencode, ReadsAndExtendsADictionary)
{
    const std::string input = "d4:name2:\xC3\xA9"
                              "4:pathi1e10:pmq_statusi42ee<rest>";
    BencEntity dict;
    ASSERT_STREQ(Parse(input, dict), "<rest>");
    EXPECT_EQ(GetStatusValue(dict), 42);
    EXPECT_EQ(dict.DictGetInt("name"), 0);
    EXPECT_EQ(dict.DictFind("name")->GetWString(), L"é");
    EXPECT_EQ(dict.DictFind("path")->GetWString(), L"");
    EXPECT_EQ(dict.DictFind("nam"), nullptr);
    EXPECT_EQ(GetStatusValue(BencEntity::EmptyList()), 0);

    EXPECT_EQ(dict.DictSetPath(L"ignored")->Integer(), 1);
    EXPECT_EQ(dict.DictSetInt("pmq_status", 5)->Integer(), 42);
    EXPECT_EQ(dict.DictSetInt("new", -1)->Type(), BencType::Int32);
    EXPECT_EQ(Written(*dict.DictFind("new")), "i-1e");
}

TEST(Bencode, WritesGeneratedListsAndBooleans)
{
    int calls = 0;
    const auto generate = [](void* context, uint64_t index, BencEntity& item) {
        ++*static_cast<int*>(context);
        item = index == 0 ? BencEntity::FromBoolean(false) : BencEntity::FromWideText(L"é");
    };
    const BencEntity list = BencEntity::FromGenerator(generate, &calls, 2);
    EXPECT_EQ(Written(list), "li0e2:\xC3\xA9"
                             "e");
    list.ListAt(1);
    EXPECT_EQ(calls, 2);
}

TEST(Bencode, AnInPlaceRegimeBorrowsTheInput)
{
    struct InPlace : BencEntity::AllocRegime
    {
        std::unique_ptr<BencKey> MakeKey(const char* bytes, uint64_t length) override
        {
            auto key = std::make_unique<BencKey>();
            key->data = const_cast<char*>(bytes);
            key->length = length;
            key->borrowed = true;
            return key;
        }
        std::unique_ptr<BencKey> MakeString(const char* b, uint64_t n) override { return MakeKey(b, n); }
        bool UseInPlace() override { return true; }
    } regime;

    const std::string_view input = "d1:ni42ee";
    BencParser parser{input.data(), input.data() + input.size()};
    BencEntity dict;
    ASSERT_TRUE(dict.Parse(parser, regime));
    ASSERT_EQ(dict.DictFind("n")->Type(), BencType::BorrowedString);
    EXPECT_EQ(dict.DictFind("n")->String().data, &input[5]);
    EXPECT_FALSE(dict.Dict().begin()->key.borrowed);
}

TEST(Bencode, FreesAnyDepthOnAnOrdinaryThread)
{
    // Under Wine a stack overflow ends only its thread, and the join succeeds.
    bool finished = false;
    std::thread{[&] {
        constexpr size_t Depth = 1'000'000;
        const std::string lists(Depth, 'l');
        const std::string dicts = Repeated("d1:k", Depth / 4) + 'd';
        BencEntity entity;
        EXPECT_TRUE(Parse(lists + std::string(Depth, 'e'), entity));
        EXPECT_FALSE(Parse(lists, entity));
        EXPECT_TRUE(Parse(dicts + std::string(Depth / 4 + 1, 'e'), entity));
        EXPECT_FALSE(Parse(dicts, entity));
        finished = true;
    }}.join();
    EXPECT_TRUE(finished);
}

TEST(Bencode, StaysInsideCutAndMutatedInput)
{
    constexpr size_t Page = 4096;
    auto* const pages = static_cast<char*>(VirtualAlloc(nullptr, 2 * Page, MEM_RESERVE, PAGE_NOACCESS));
    const ScopeExit release{[&] { VirtualFree(pages, 0, MEM_RELEASE); }};
    ASSERT_TRUE(pages && VirtualAlloc(pages, Page, MEM_COMMIT, PAGE_READWRITE));
    char* const end = pages + Page;

    const std::string seed = "d4:listli-12ei7:xxxxxxxxxxxx0:d1:ai1eee5:owner12:someone else4:typei2ee";
    constexpr std::string_view Alphabet = "0123456789:ilde-\0\xFF"sv;
    std::mt19937 random{20261226};
    int parsed = 0;
    for (int round = 0; round < 50'000; ++round)
    {
        std::string input = seed;
        for (auto changes = random() % 4; changes > 0; --changes)
            input[random() % input.size()] = Alphabet[random() % Alphabet.size()];
        if (round % 2)
            input.resize(random() % input.size());

        char* const start = std::ranges::copy_backward(input, end).out;
        BencEntity entity;
        const char* const stop = BencParse(start, entity, end);
        ASSERT_TRUE(stop ? stop > start && stop <= end : entity.Type() == BencType::None) << input;
        parsed += stop != nullptr;
    }
    EXPECT_GT(parsed, 5000);
}

} // namespace quarn::test
