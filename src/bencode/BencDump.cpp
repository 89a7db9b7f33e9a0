#include "bencode/BencDump.h"

#include "bencode/AppendNumber.h"
#include "core/OwnedString.h"
#include "util/string/FormatSink.h"

#include <algorithm>
#include <utility>

namespace quarn
{
namespace
{

constexpr std::string_view HexKeys[] = {"share", "peer", "tree_hash", "pieces_hash", "hash",
                                        "pk",    "p",    "sig",       "owner",       "have_pieces_hash"};
constexpr std::string_view MaskedKey = "secret";

KeyClass ClassOf(const BencKey& key)
{
    if (std::ranges::find(HexKeys, key.Text()) != std::end(HexKeys))
        return KeyClass::Hex;
    return key.Text() == MaskedKey ? KeyClass::Masked : KeyClass::Plain;
}

bool NeedsEscape(char c)
{
    return static_cast<uint8_t>(c) < 0x20 || c == '"' || c == '\\';
}

void AppendEscape(GrowBuffer& buffer, char c)
{
    constexpr std::string_view Named = "\b\t\n\f\r\"\\";
    constexpr std::string_view Names = "btnfr\"\\";

    buffer.Append("\\");
    if (const size_t index = Named.find(c); index != std::string_view::npos)
        buffer.Append(Names.substr(index, 1));
    else
        AppendFormat(buffer, "u00%02x", c);
}

void DumpString(GrowBuffer& buffer, std::string_view bytes, KeyClass keyClass)
{
    switch (keyClass)
    {
    case KeyClass::Plain:
        AppendEscapedString(buffer, bytes.data(), bytes.size());
        break;
    case KeyClass::Hex:
        buffer.Append("\"");
        for (const char byte : bytes)
            AppendFormat(buffer, "%X", static_cast<uint8_t>(byte));
        buffer.Append("\"");
        break;
    case KeyClass::Masked:
        buffer.Append("\"***\"");
        break;
    }
}

} // namespace

void AppendEscapedString(GrowBuffer& buffer, const char* bytes, uint64_t length)
{
    buffer.Append("\"");
    for (const char* const end = bytes ? bytes + length : nullptr; bytes != end;)
    {
        const char* const special = std::find_if(bytes, end, NeedsEscape);
        buffer.Append({bytes, special});
        bytes = special;
        if (bytes != end)
            AppendEscape(buffer, *bytes++);
    }
    buffer.Append("\"");
}

void DumpBencEntity(GrowBuffer& buffer, const BencEntity& entity, KeyClass keyClass)
{
    std::string_view separator;
    switch (entity.Type())
    {
    case BencType::Int32:
    case BencType::Int64:
        AppendNumber(buffer, "%Ld", entity.Integer());
        break;
    case BencType::Boolean:
        buffer.Append(entity.Integer() ? "true" : "false");
        break;
    case BencType::String:
        DumpString(buffer, entity.String().View(), keyClass);
        break;
    case BencType::List:
    case BencType::GeneratedList:
        buffer.Append("[ ");
        for (uint64_t i = 0; i < entity.ListCount(); ++i)
        {
            buffer.Append(std::exchange(separator, ", "));
            DumpBencEntity(buffer, *entity.ListAt(i), KeyClass::Plain);
        }
        buffer.Append(" ]");
        break;
    case BencType::Dict:
        buffer.Append("{ ");
        for (const auto& [key, value] : entity.Dict())
        {
            buffer.Append(std::exchange(separator, ", "));
            DumpString(buffer, key.View(), KeyClass::Plain);
            buffer.Append(": ");
            DumpBencEntity(buffer, value, ClassOf(key));
        }
        buffer.Append(" }");
        break;
    case BencType::None:
    case BencType::BorrowedString:
        break;
    }
}

std::string DumpBencDictionary(const BencEntity& entity)
{
    if (entity.Type() != BencType::Dict)
        return "invalid";

    GrowBuffer buffer{4096};
    DumpBencEntity(buffer, entity, KeyClass::Plain);
    buffer.Append("", 1, 1);
    return AdoptString(buffer.Detach());
}

} // namespace quarn
