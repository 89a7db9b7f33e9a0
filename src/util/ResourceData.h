#pragma once

#include "core/StdAfx.h"
#include "util/DataContainer.h"

namespace quarn
{

// One resource of a module, in place. The module must stay loaded while the bytes are used.
class ResourceData final : public DataContainer
{
public:
    ResourceData(HMODULE module, WORD id, const wchar_t* type);
    ResourceData(const ResourceData&) = delete;
    ResourceData& operator=(const ResourceData&) = delete;
    ~ResourceData() override { Release(); }

    const uint8_t* Data() const override { return data; }
    uint64_t Size() const override { return size; }
    BlobError Error() const override { return error; }
    int32_t Release() override;

private:
    BlobError error = BlobError::NotLoaded;
    const uint8_t* data = nullptr;
    uint64_t size = 0;
    HGLOBAL resource = nullptr;
};

} // namespace quarn
