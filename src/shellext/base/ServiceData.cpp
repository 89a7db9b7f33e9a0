#include "shellext/base/ServiceData.h"

#include "bencode/BencParser.h"
#include "core/Product.h"
#include "fs/util/StreamHandle.h"
#include "util/utilexternal.h"

#include <algorithm>
#include <initializer_list>
#include <memory>

namespace quarn
{
namespace
{

constexpr std::wstring_view ServiceFolder = L".quarn";
constexpr wchar_t RawProgressStream[] = L"PMQDOWN";

std::wstring MarkerOf(std::wstring_view root)
{
    return std::wstring{root}.append(L"\\").append(ServiceFolder).append(L"\\ID");
}

// The first of the streams that opens, or null. The later ones don't count, whatever that one holds.
std::shared_ptr<StreamHandle> OpenFirstStream(const std::wstring& file,
                                              std::initializer_list<const wchar_t*> names)
{
    for (const wchar_t* name : names)
    {
        auto stream = std::make_shared<StreamHandle>(PathVector{file + L'\\' + name});
        if (stream->Open(OpenMode::Read))
            return stream;
    }
    return nullptr;
}

// None when the stream doesn't parse.
BencEntity ParseStream(StreamHandle& stream)
{
    // The application writes some dozens of bytes, which one small read gets. The limit keeps a huge
    // stream from using up Explorer's memory.
    constexpr size_t UsualSize = 4096;
    constexpr size_t Limit = 1024 * 1024;

    std::string content(UsualSize, '\0');
    size_t size = stream.Read(content.data(), UsualSize);
    if (size == UsualSize)
    {
        content.resize(Limit);
        size += stream.Read(content.data() + UsualSize, Limit - UsualSize);
    }

    BencEntity value;
    BencParse(content.data(), value, content.data() + size);
    return value;
}

// Only the low 32 bits of a stored number count.
int32_t GetNumber(const BencEntity& dict, const char* key)
{
    return static_cast<int32_t>(dict.DictGetInt(key));
}

int32_t RoundProgress(int64_t stored)
{
    const uint32_t rounded = static_cast<uint32_t>(stored) / 5 * 5;
    return rounded > INT32_MAX ? UnknownPercent : static_cast<int32_t>(std::min(rounded, 100u));
}

} // namespace

bool IsFolderRoot(std::wstring_view path)
{
    return IsExistingFile(MarkerOf(path).c_str());
}

std::wstring FindFolderRoot(const std::wstring& path)
{
    const PathVector tokens{path};

    // Above a share, the probe would ask the network for a server or share with the service folder's
    // name, and whoever answered would be offered the user's sign-in.
    constexpr size_t ShareDepth = 3;
    for (size_t depth = tokens.IsNetworkPath() ? ShareDepth : 1; depth <= tokens.size(); ++depth)
    {
        std::wstring ancestor = tokens.Join(tokens.separator, depth);
        if (IsFolderRoot(ancestor))
            return depth < tokens.size() && tokens[depth] == ServiceFolder ? std::wstring{}
                                                                           : std::move(ancestor);
    }
    return {};
}

bool ReadFolderInfo(std::wstring root, FolderInfo& info)
{
    const auto stream = OpenFirstStream(MarkerOf(root), {QUARN_APP_ID, L"_TYPE"});
    if (!stream)
        return false;

    const BencEntity dict = ParseStream(*stream);
    const BencEntity* const owner = dict.DictFind("owner");
    info = {
        .type = FolderType{GetNumber(dict, "type")},
        .mode = GetNumber(dict, "mode") != 0,
        .disableRemoveFromAllDevices = GetNumber(dict, "disable_remove_from_all_devices") != 0,
        .owner = owner ? owner->GetWString() : L"",
    };
    return true;
}

FolderInfo GetFolderInfo(std::wstring root)
{
    FolderInfo info;
    if (!root.empty())
        ReadFolderInfo(std::move(root), info);
    return info;
}

PlaceholderStatus ReadPlaceholderStatus(std::wstring path)
{
    constexpr int32_t StandsForFolder = 2;

    PlaceholderStatus status;
    if (const auto stream = OpenFirstStream(path, {QUARN_APP_ID, QUARN_FORMER_APP_ID}))
    {
        const BencEntity dict = ParseStream(*stream);
        if (dict.DictFind(StatusKey))
            status.percent = RoundProgress(GetStatusValue(dict));
        status.typeFlag = GetNumber(dict, "pmq_type") == StandsForFolder;
    }
    else if (const auto raw = OpenFirstStream(path, {RawProgressStream}))
    {
        if (int64_t stored; raw->Read(&stored, sizeof stored) == sizeof stored)
            status.percent = RoundProgress(stored);
    }
    return status;
}

} // namespace quarn
