#include "support/SharedFolder.h"

#include "util/TextConversion.h"
#include "util/string/strfmt.h"
#include "util/utilexternal.h"

namespace quarn::test
{

std::string Share::Bencoded() const
{
    const std::string name = ToUtf8(owner.value_or(GetCurrentUserName()));
    return FormatString("d31:disable_remove_from_all_devicesi%de4:modei%de5:owner%d:%s4:typei%dee",
                        forbidsRemoveAll, selective, static_cast<int>(name.size()), name.c_str(), type);
}

std::wstring MakeMarker(const std::wstring& root)
{
    return MakeFile(root + LR"(\.quarn\ID)");
}

std::wstring MakeShare(const std::wstring& root, const Share& share)
{
    MakeFile(MakeMarker(root) + AppStream, share.Bencoded());
    return root;
}

std::wstring MakePlaceholder(const std::wstring& path, int percent, bool isFolder)
{
    MakeFile(MakeFile(path) + AppStream,
             FormatString("d10:pmq_statusi%de8:pmq_typei%dee", percent, isFolder ? 2 : 1));
    return path;
}

std::wstring AlmostTheUser()
{
    std::wstring name = GetCurrentUserName();
    (IsCharUpperW(name[0]) ? CharLowerBuffW : CharUpperBuffW)(name.data(), 1);
    return name;
}

} // namespace quarn::test
