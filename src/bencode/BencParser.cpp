#include "bencode/BencParser.h"

#include <algorithm>
#include <charconv>

namespace quarn
{
namespace
{

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The number that `text` begins with: 0 without digits, the nearest limit when it is too large.
int64_t ParseInteger(std::string_view text)
{
    int64_t value = 0;
    if (std::from_chars(text.data(), text.data() + text.size(), value).ec == std::errc::result_out_of_range)
        return text.front() == '-' ? INT64_MIN : INT64_MAX;
    return value;
}

struct Token
{
    const char* start = nullptr;
    uint64_t length = 0;
    BencToken kind;

    explicit Token(IBencParser& parser) : kind(parser.NextToken(start, length)) {}
};

} // namespace

BencToken BencParser::NextToken(const char*& start, uint64_t& length)
{
    length = 0;
    if (current >= end)
        return current == end ? BencToken::EndOfInput : BencToken::Error;
    if (IsDigit(*current))
        return ReadString(start, length);

    const char first = *current++;
    start = current;
    switch (first)
    {
    case 'i':
        return ReadInteger(length);
    case 'l':
        return BencToken::ListStart;
    case 'd':
        return BencToken::DictStart;
    case 'e':
        return BencToken::End;
    default:
        return BencToken::Error;
    }
}

BencToken BencParser::ReadString(const char*& start, uint64_t& length)
{
    // Lengths of 2^31 and more are refused as out of range.
    int32_t count = 0;
    const auto [colon, error] = std::from_chars(current, end, count);
    current = colon;
    if (error != std::errc{} || colon == end || *colon != ':' || count > end - colon - 1)
        return BencToken::Error;

    start = colon + 1;
    length = static_cast<uint64_t>(count);
    current = start + count;
    return BencToken::String;
}

BencToken BencParser::ReadInteger(uint64_t& length)
{
    // A ':' after the digits marks a field of fixed size, where the input is long enough for one.
    constexpr ptrdiff_t FixedFieldSize = 14;

    const char* const start = current;
    const char* const stop = std::find_if_not(start + (start < end && *start == '-'), end, IsDigit);
    const char terminator = stop < end ? *stop : '\0';
    if (terminator == ':' && end - start >= FixedFieldSize)
    {
        length = FixedFieldSize - 1;
        current = start + FixedFieldSize;
    }
    else
    {
        length = static_cast<uint64_t>(stop - start);
        current = stop + (terminator == 'e' || terminator == ':');
    }
    return BencToken::Integer;
}

std::unique_ptr<BencKey> BencEntity::AllocateMemRegime::MakeKey(const char* bytes, uint64_t length)
{
    auto key = std::make_unique<BencKey>();
    key->Assign(bytes, length);
    return key;
}

std::unique_ptr<BencKey> BencEntity::AllocateMemRegime::MakeString(const char* bytes, uint64_t length)
{
    return AllocateMemRegime::MakeKey(bytes, length);
}

bool BencEntity::SetFromToken(BencToken token, const char* start, uint64_t length, AllocRegime& regime)
{
    Clear();
    switch (token)
    {
    case BencToken::Integer:
        if (regime.UseInPlace())
            *this = {BencType::BorrowedString, {.string = regime.MakeString(start, length).release()}};
        else
            *this = FromInt64(ParseInteger({start, start + length}));
        return true;
    case BencToken::String:
        *this = {BencType::String, {.string = regime.MakeString(start, length).release()}};
        return true;
    case BencToken::ListStart:
        *this = EmptyList();
        return true;
    case BencToken::DictStart:
        *this = EmptyDict();
        return true;
    default:
        return false;
    }
}

bool BencEntity::ParseListItems(IBencParser& parser, AllocRegime& regime, BencEntity*& opened)
{
    while (!opened)
    {
        const Token token{parser};
        if (token.kind == BencToken::End)
        {
            const uint64_t fitting = std::max(payload.list->count, MinimumCapacity);
            if (payload.list->capacity > fitting)
                payload.list->SetCapacity(fitting);
            break;
        }

        BencEntity item;
        if (!item.SetFromToken(token.kind, token.start, token.length, regime))
            return false;
        if (BencEntity* const stored = ListAppend(std::move(item)); stored->IsContainer())
            opened = stored;
    }
    return true;
}

bool BencEntity::ParseDictItems(IBencParser& parser, AllocRegime& regime, BencEntity*& opened)
{
    while (!opened)
    {
        const Token name{parser};
        if (name.kind != BencToken::String)
            return name.kind == BencToken::End;

        const Token token{parser};
        BencEntity value;
        if (!value.SetFromToken(token.kind, token.start, token.length, regime))
            return false;

        // The regime may only borrow the bytes; an entry always has its own.
        BencKey key{regime.MakeKey(name.start, name.length)->View()};
        const auto [entry, isNew] = payload.dict->insert({std::move(key), std::move(value)});
        if (!isNew)
            return false;
        if (entry->value.IsContainer())
            opened = &entry->value;
    }
    return true;
}

bool BencEntity::Parse(IBencParser& parser, AllocRegime& regime)
{
    Clear();
    const Token first{parser};
    BencEntity root;
    if (!root.SetFromToken(first.kind, first.start, first.length, regime) || !root.IsContainer())
        return false;

    // A list can't grow while one of its items is open, so these pointers stay valid.
    std::vector<BencEntity*, CheckedAllocator<BencEntity*>> open;
    open.reserve(MinimumCapacity);
    open.push_back(&root);
    while (!open.empty())
    {
        BencEntity& container = *open.back();
        BencEntity* opened = nullptr;
        if (!(container.type == BencType::List ? container.ParseListItems(parser, regime, opened)
                                               : container.ParseDictItems(parser, regime, opened)))
            return false;

        if (opened)
            open.push_back(opened);
        else
            open.pop_back();
    }
    *this = std::move(root);
    return true;
}

const char* BencParse(const char* data, BencEntity& entity, const char* end)
{
    BencParser parser{data, end};
    BencEntity::AllocateMemRegime regime;
    return entity.Parse(parser, regime) ? parser.current : nullptr;
}

} // namespace quarn
