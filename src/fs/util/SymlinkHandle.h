#pragma once

#include "fs/util/Handle.h"

namespace quarn
{

// A symbolic link. It holds a target in memory and never makes a link on disk.
class SymlinkHandle : public DatalessHandle
{
public:
    using DatalessHandle::DatalessHandle;

    // Sets `target` from a NUL-terminated wide text, or null, and gives its length in characters.
    uint32_t Write(const void* data, uint64_t count) override;
    bool Create() override { return true; }
    HandleType GetType() const override { return HandleType::Symlink; }

    std::wstring target;
};

} // namespace quarn
