#pragma once

#include "bencode/BencKey.h"

#include <set>
#include <string>
#include <vector>

namespace quarn
{

enum class BencType : uint8_t
{
    None = 0,
    Int32 = 1,
    Int64 = 2,
    String = 3,
    List = 4,
    Dict = 5,
    GeneratedList = 6,
    BorrowedString = 8,
    Boolean = 254,
};

enum class BencToken;
class IBencParser;
struct BencListData;
struct BencDictData;
struct GeneratedListData;

// One bencode value. It owns everything below it and can be moved but not copied.
class BencEntity
{
public:
    class AllocRegime;
    class AllocateMemRegime;
    using Generator = void (*)(void* context, uint64_t index, BencEntity& item);

    BencEntity() = default;
    BencEntity(BencEntity&& other) noexcept;
    BencEntity& operator=(BencEntity&& other) noexcept;
    ~BencEntity() { Clear(); }

    static BencEntity FromInt32(int32_t value) noexcept { return {BencType::Int32, {.integer = value}}; }
    static BencEntity FromInt64(int64_t value) noexcept { return {BencType::Int64, {.integer = value}}; }
    static BencEntity FromBoolean(bool value) noexcept { return {BencType::Boolean, {.integer = value}}; }
    static BencEntity FromWideText(const wchar_t* text) noexcept;
    static BencEntity EmptyList() noexcept;
    static BencEntity EmptyDict() noexcept;
    static BencEntity FromGenerator(Generator generator, void* context, uint64_t count) noexcept;

    // Frees the whole tree, however deep, without recursion.
    void Clear() noexcept;

    BencType Type() const noexcept { return type; }

    // Each of these four only for an entity of the matching type.
    int64_t Integer() const noexcept { return payload.integer; }
    const BencKey& String() const noexcept { return *payload.string; }
    const BencDictData& Dict() const noexcept { return *payload.dict; }
    uint64_t ListCount() const noexcept;

    // Empty for anything but a String.
    std::wstring GetWString() const;

    // `index` must be below ListCount. A generated item lasts until another one is asked for.
    const BencEntity* ListAt(uint64_t index) const;

    // Only for a List. The result lasts until the next item is appended.
    BencEntity* ListAppend(BencEntity item) noexcept;

    // Null when this is no dictionary or lacks the key.
    const BencEntity* DictFind(const char* key) const noexcept;

    // 0 when DictFind finds nothing or no integer.
    int64_t DictGetInt(const char* key) const noexcept;

    // Only for a Dict. They give the value under the key; a value that is there already stays.
    BencEntity* DictSet(const char* key, BencEntity value) noexcept;
    BencEntity* DictSetInt(const char* key, int32_t value) noexcept { return DictSet(key, FromInt32(value)); }
    BencEntity* DictSetPath(const std::wstring& text) noexcept
    {
        return DictSet("path", FromWideText(text.c_str()));
    }

    // Reads one list or dictionary; after a failure the entity is None.
    [[nodiscard]] bool Parse(IBencParser& parser, AllocRegime& regime);

    // False, leaving None, for a token that begins no value.
    [[nodiscard]] bool SetFromToken(BencToken token, const char* start, uint64_t length, AllocRegime& regime);

    // Appends the bencoding of `entity` to a byte buffer. It recurses, so it is for values of our own
    // making, not for parsed ones of unknown depth.
    static void Serialize(GrowBuffer& buffer, const BencEntity& entity);

private:
    union Payload {
        int64_t integer;
        BencKey* string;
        BencListData* list;
        BencDictData* dict;
        GeneratedListData* generated;
    };
    using Worklist = std::vector<BencEntity, CheckedAllocator<BencEntity>>;

    BencEntity(BencType type, Payload payload) noexcept : payload(payload), type(type) {}

    bool IsContainer() const noexcept;
    void FreePayload(Worklist& nested) noexcept;

    // Read on to the container's end or to the next nested container, which they give in `opened`.
    bool ParseListItems(IBencParser& parser, AllocRegime& regime, BencEntity*& opened);
    bool ParseDictItems(IBencParser& parser, AllocRegime& regime, BencEntity*& opened);

    Payload payload{};
    BencType type = BencType::None;
};

struct BencListData : CheckedNew
{
    BencEntity* items = nullptr;
    uint64_t capacity = 0;
    uint64_t count = 0;

    BencListData() = default;
    BencListData(const BencListData&) = delete;
    BencListData& operator=(const BencListData&) = delete;
    ~BencListData();

    void SetCapacity(uint64_t newCapacity) noexcept;
};

struct BencDictEntry
{
    BencKey key;
    mutable BencEntity value; // no part of the entry's place in the order
};

struct BencDictOrder
{
    using is_transparent = void;

    static std::string_view KeyOf(const BencDictEntry& entry) { return entry.key.View(); }
    static std::string_view KeyOf(std::string_view key) { return key; }
    bool operator()(const auto& a, const auto& b) const { return IsKeyLess(KeyOf(a), KeyOf(b)); }
};

struct BencDictData : std::set<BencDictEntry, BencDictOrder, CheckedAllocator<BencDictEntry>>, CheckedNew
{
};

// A list whose items are made on demand, one at a time.
struct GeneratedListData : CheckedNew
{
    BencEntity::Generator generator;
    void* context;
    uint64_t cachedIndex;
    BencEntity cached;
    uint64_t count;
};

// The key under which a placeholder's dictionary holds its progress, and the integer there, or 0.
inline constexpr char StatusKey[] = "pmq_status";

inline int64_t GetStatusValue(const BencEntity& dict) noexcept
{
    return dict.DictGetInt(StatusKey);
}

} // namespace quarn
