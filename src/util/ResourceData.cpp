#include "util/ResourceData.h"

#include <utility>

namespace quarn
{

ResourceData::ResourceData(HMODULE module, WORD id, const wchar_t* type)
{
    const HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(id), type);
    if (!found)
    {
        error = BlobError::NotFound;
        return;
    }

    resource = LoadResource(module, found);
    size = SizeofResource(module, found);
    if (size == 0)
    {
        error = BlobError::Empty;
        return;
    }

    data = static_cast<const uint8_t*>(LockResource(resource));
    if (data)
        error = BlobError::None;
}

int32_t ResourceData::Release()
{
    data = nullptr;
    size = 0;
    return FreeResource(std::exchange(resource, nullptr));
}

} // namespace quarn
