#pragma once

#include "fs/util/Handle.h"

namespace quarn
{

class FolderHandle : public DatalessHandle
{
public:
    using DatalessHandle::DatalessHandle;

    // Without `recursive`, only an empty folder.
    bool Delete(bool recursive) override;

    // Creates the missing ancestors too.
    bool Create() override;
    HandleType GetType() const override { return HandleType::Folder; }
};

// Deletes all that it can of a tree; true when the folder itself is gone. A junction or link, the given
// folder included, is removed and never entered. A name that ends in a blank or a dot can be reached only
// in the "\\?\" form. An empty path gives false.
[[nodiscard]] bool DeleteFolderRecursive(const wchar_t* folder);

} // namespace quarn
