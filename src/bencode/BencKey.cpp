#include "bencode/BencKey.h"

#include "util/TextConversion.h"

#include <cstring>

namespace quarn
{

void BencKey::Assign(const char* bytes, uint64_t count) noexcept
{
    if (capacity <= count)
        Reallocate(std::max(count + 1, MinimumCapacity), 1);
    Append(bytes, count, 1);
    static_cast<char*>(data)[length] = '\0';
}

void BencKey::AssignWide(const wchar_t* text) noexcept
{
    Release();
    const int size = text ? WideToUtf8(text, nullptr, 0) : 0;
    if (size == 0)
        return;

    HeapPtr<char> utf8 = CheckedArray<char>(size);
    if (WideToUtf8(text, utf8.get(), size) != 0)
    {
        data = utf8.release();
        length = capacity = size - 1;
    }
}

void BencKey::Release() noexcept
{
    if (borrowed)
        data = nullptr;
    borrowed = false;
    Free();
}

bool IsKeyLess(std::string_view a, std::string_view b) noexcept
{
    const size_t common = std::min(a.size(), b.size());
    const int order = common == 0 ? 0 : std::strncmp(a.data(), b.data(), common);
    return order != 0 ? order < 0 : a.size() < b.size();
}

} // namespace quarn
