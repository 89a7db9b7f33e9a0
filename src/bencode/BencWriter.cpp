#include "bencode/AppendNumber.h"
#include "bencode/BencEntity.h"

namespace quarn
{
namespace
{

void AppendString(GrowBuffer& buffer, std::string_view bytes)
{
    AppendNumber(buffer, "%Lu:", uint64_t{bytes.size()});
    buffer.Append(bytes);
}

} // namespace

void BencEntity::Serialize(GrowBuffer& buffer, const BencEntity& entity)
{
    switch (entity.type)
    {
    case BencType::Int32:
    case BencType::Int64:
    case BencType::Boolean:
        AppendNumber(buffer, "i%Lde", entity.Integer());
        break;
    case BencType::String:
        AppendString(buffer, entity.String().View());
        break;
    case BencType::List:
    case BencType::GeneratedList:
        buffer.Append("l");
        for (uint64_t i = 0; i < entity.ListCount(); ++i)
            Serialize(buffer, *entity.ListAt(i));
        buffer.Append("e");
        break;
    case BencType::Dict:
        buffer.Append("d");
        for (const auto& [key, value] : entity.Dict())
        {
            AppendString(buffer, key.Text());
            Serialize(buffer, value);
        }
        buffer.Append("e");
        break;
    case BencType::None:
    case BencType::BorrowedString:
        break;
    }
}

} // namespace quarn
