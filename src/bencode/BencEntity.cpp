#include "bencode/BencEntity.h"

#include "util/TextConversion.h"

#include <memory>
#include <span>
#include <utility>

namespace quarn
{

BencListData::~BencListData()
{
    std::destroy_n(items, count);
    std::free(items);
}

void BencListData::SetCapacity(uint64_t newCapacity) noexcept
{
    // Nothing points back at an entity, so realloc may move it.
    items = static_cast<BencEntity*>(CheckedRealloc(items, ByteCount(newCapacity, sizeof(BencEntity))));
    capacity = newCapacity;
}

BencEntity::BencEntity(BencEntity&& other) noexcept
    : payload(other.payload), type(std::exchange(other.type, BencType::None))
{
}

BencEntity& BencEntity::operator=(BencEntity&& other) noexcept
{
    // Taken first: `other` may be a part of what is replaced.
    BencEntity taken{std::move(other)};
    std::swap(payload, taken.payload);
    std::swap(type, taken.type);
    return *this;
}

BencEntity BencEntity::FromWideText(const wchar_t* text) noexcept
{
    BencEntity entity{BencType::String, {.string = new BencKey}};
    entity.payload.string->AssignWide(text);
    return entity;
}

BencEntity BencEntity::EmptyList() noexcept
{
    return {BencType::List, {.list = new BencListData}};
}

BencEntity BencEntity::EmptyDict() noexcept
{
    return {BencType::Dict, {.dict = new BencDictData}};
}

BencEntity BencEntity::FromGenerator(Generator generator, void* context, uint64_t count) noexcept
{
    constexpr uint64_t NoIndex = UINT64_MAX;
    return {BencType::GeneratedList,
            {.generated = new GeneratedListData{{}, generator, context, NoIndex, {}, count}}};
}

bool BencEntity::IsContainer() const noexcept
{
    return type == BencType::List || type == BencType::Dict || type == BencType::GeneratedList;
}

// Anyone can plant service data on a disk, nested deeper than any stack would hold.
void BencEntity::Clear() noexcept
{
    Worklist nested;
    FreePayload(nested);
    while (!nested.empty())
    {
        BencEntity container = std::move(nested.back());
        nested.pop_back();
        container.FreePayload(nested);
    }
}

// Frees one level; the containers within it move to `nested`.
void BencEntity::FreePayload(Worklist& nested) noexcept
{
    const auto setAside = [&](BencEntity& child) {
        if (child.IsContainer())
            nested.push_back(std::move(child));
    };

    switch (std::exchange(type, BencType::None))
    {
    case BencType::String:
    case BencType::BorrowedString:
        delete payload.string;
        break;
    case BencType::List:
        for (BencEntity& item : std::span{payload.list->items, static_cast<size_t>(payload.list->count)})
            setAside(item);
        delete payload.list;
        break;
    case BencType::Dict:
        for (const BencDictEntry& entry : *payload.dict)
            setAside(entry.value);
        delete payload.dict;
        break;
    case BencType::GeneratedList:
        setAside(payload.generated->cached);
        delete payload.generated;
        break;
    default:
        break;
    }
}

std::wstring BencEntity::GetWString() const
{
    return type == BencType::String ? FromUtf8(String().View()) : std::wstring{};
}

uint64_t BencEntity::ListCount() const noexcept
{
    return type == BencType::List ? payload.list->count : payload.generated->count;
}

const BencEntity* BencEntity::ListAt(uint64_t index) const
{
    if (type == BencType::List)
        return &payload.list->items[index];

    GeneratedListData& list = *payload.generated;
    if (std::exchange(list.cachedIndex, index) != index)
    {
        list.cached.Clear();
        list.generator(list.context, index, list.cached);
    }
    return &list.cached;
}

BencEntity* BencEntity::ListAppend(BencEntity item) noexcept
{
    BencListData& list = *payload.list;
    if (list.count == list.capacity)
        list.SetCapacity(GrownCapacity(list.capacity, list.count + 1));
    return std::construct_at(&list.items[list.count++], std::move(item));
}

const BencEntity* BencEntity::DictFind(const char* key) const noexcept
{
    if (type != BencType::Dict)
        return nullptr;
    const auto entry = Dict().find(std::string_view{key});
    return entry == Dict().end() ? nullptr : &entry->value;
}

int64_t BencEntity::DictGetInt(const char* key) const noexcept
{
    const BencEntity* const value = DictFind(key);
    return value && (value->type == BencType::Int32 || value->type == BencType::Int64) ? value->Integer() : 0;
}

BencEntity* BencEntity::DictSet(const char* key, BencEntity value) noexcept
{
    return &payload.dict->insert({BencKey{key}, std::move(value)}).first->value;
}

} // namespace quarn
