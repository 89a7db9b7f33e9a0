// Bencode values as JSON-like text for people; the formatter's conversion D.
#pragma once

#include "bencode/BencEntity.h"

namespace quarn
{

// How a string value is shown, which depends on the key that it stands under.
enum class KeyClass
{
    Plain,
    Hex,
    Masked,
};

// Recurses, like BencEntity::Serialize.
void DumpBencEntity(GrowBuffer& buffer, const BencEntity& entity, KeyClass keyClass);

// Appends the bytes, which may be null, as a JSON string.
void AppendEscapedString(GrowBuffer& buffer, const char* bytes, uint64_t length);

} // namespace quarn
