#include "shellext/base/ServiceData.h"

#include "bencode/BencParser.h"
#include "core/Product.h"
#include "fs/util/StreamHandle.h"
#include "util/PathPrefixes.h"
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
        auto stream = std::make_shared<StreamHandle>(PathVector{WithLongPrefixIfNeeded(file + L'\\' + name)});
        if (stream->Open(OpenMode::Read))
            return stream;
    }
    return nullptr;
}

// A value of a byte or two costs up to some 300 once parsed, so a planted megabyte of them would take up to
// 300 MB on each thread that asks: enough to end a 32-bit host. Keys count as values.
class BoundedParser final : public BencParser
{
public:
    using BencParser::BencParser;

    BencToken NextToken(const char*& start, uint64_t& length) override
    {
        const BencToken token = BencParser::NextToken(start, length);
        return token != BencToken::End && --valuesLeft < 0 ? BencToken::Error : token;
    }

private:
    int valuesLeft = 10'000;
};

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

    BoundedParser parser{content.data(), content.data() + size};
    BencEntity::AllocateMemRegime regime;
    BencEntity value;
    static_cast<void>(value.Parse(parser, regime));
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

// A probe below "\" or "\\server" would ask the network for a server or share with the service folder's
// name, and whoever answered would be offered the user's sign-in.
bool IsAboveNetworkShare(std::wstring_view path)
{
    if (!path.starts_with(UncPrefix))
        return path == L"\\";

    const TokenVector names{std::wstring{path}};
    const bool hasUncPrefix = names.size() >= 2 && (names[0] == L"?" || names[0] == L".") &&
                              _wcsicmp(names[1].c_str(), L"UNC") == 0;
    return names.size() < (hasUncPrefix ? 4 : 2);
}

} // namespace

bool IsFolderRoot(std::wstring_view path)
{
    return !IsAboveNetworkShare(path) && IsExistingFile(MarkerOf(path).c_str());
}

std::wstring FindFolderRoot(const std::wstring& path)
{
    const PathVector tokens{path};
    for (size_t depth = 1; depth <= tokens.size(); ++depth)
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
