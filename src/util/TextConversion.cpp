#include "util/TextConversion.h"

#include "core/OwnedString.h"

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <utility>

namespace quarn
{

HeapPtr<wchar_t> MultiByteToWideAlloc(uint32_t codePage, const char* text, uint64_t length,
                                      uint64_t* outLength) noexcept
{
    if (!text)
        return nullptr;
    if (length == UpToNul)
        length = std::strlen(text);
    if (codePage == 0)
        codePage = CP_UTF8;

    const int bytes = std::in_range<int>(length) ? static_cast<int>(length) : 0;
    const int room = MultiByteToWideChar(codePage, 0, text, bytes, nullptr, 0);
    HeapPtr<wchar_t> result = CheckedArray<wchar_t>(static_cast<uint64_t>(room) + 1);
    std::fill_n(result.get(), room, L'\0');

    // With no room, the function would report the size needed instead of converting.
    int converted = 0;
    if (room > 0)
    {
        converted = MultiByteToWideChar(codePage, 0, text, bytes, result.get(), room);
        if (converted == 0)
            converted = MultiByteToWideChar(CP_ACP, 0, text, bytes, result.get(), room);
    }
    result[converted] = L'\0';

    if (outLength)
        *outLength = std::wcslen(result.get());
    return result;
}

int WideToUtf8(const wchar_t* text, char* buffer, int size) noexcept
{
    return WideCharToMultiByte(CP_UTF8, 0, text, -1, buffer, size, nullptr, nullptr);
}

std::wstring FromUtf8(std::string_view text)
{
    return AdoptWideString(MultiByteToWideAlloc(CP_UTF8, text.data(), text.size()));
}

std::string ToUtf8(const std::wstring& text)
{
    const int size = WideToUtf8(text.c_str(), nullptr, 0);
    std::string result(size, '\0');
    result.resize(std::max(WideToUtf8(text.c_str(), result.data(), size) - 1, 0));
    return result;
}

} // namespace quarn
