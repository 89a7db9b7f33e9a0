#pragma once

#include "bencode/BencEntity.h"

#include <memory>

namespace quarn
{

enum class BencToken
{
    Error = 0,
    Integer = 1,
    String = 2,
    ListStart = 3,
    DictStart = 4,
    End = 5,
    EndOfInput = 6,
};

class IBencParser
{
public:
    virtual ~IBencParser() = default;

    // `start` and `length` give the text of an integer or the bytes of a string.
    virtual BencToken NextToken(const char*& start, uint64_t& length) = 0;
};

// The tokens of a byte range, which it neither owns nor reads beyond.
class BencParser : public IBencParser
{
public:
    BencParser(const char* data, const char* end) : current(data), end(end) {}

    BencToken NextToken(const char*& start, uint64_t& length) override;

    const char* current;
    const char* const end;

private:
    BencToken ReadString(const char*& start, uint64_t& length);
    BencToken ReadInteger(uint64_t& length);
};

// Decides how parsed strings are stored.
class BencEntity::AllocRegime
{
public:
    virtual ~AllocRegime() = default;
    virtual std::unique_ptr<BencKey> MakeKey(const char* bytes, uint64_t length) = 0;
    virtual std::unique_ptr<BencKey> MakeString(const char* bytes, uint64_t length) = 0;

    // True keeps integers as their text.
    virtual bool UseInPlace() { return false; }
};

// Copies every string, so the result doesn't depend on the input.
class BencEntity::AllocateMemRegime : public virtual AllocRegime
{
public:
    std::unique_ptr<BencKey> MakeKey(const char* bytes, uint64_t length) override;
    std::unique_ptr<BencKey> MakeString(const char* bytes, uint64_t length) override;
};

// Parses the list or dictionary that [data, end) begins with and gives the position after it, or null
// with `entity` None. It takes any depth and any bytes.
const char* BencParse(const char* data, BencEntity& entity, const char* end);

} // namespace quarn
