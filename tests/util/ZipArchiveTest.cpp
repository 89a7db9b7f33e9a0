#include "util/ZipArchive.h"
#include "support/ZipBuilder.h"
#include "util/ResourceData.h"

#include <gtest/gtest.h>

namespace quarn::test
{
namespace
{

// The error, and what is in a vector that held "old".
std::pair<ZipError, std::string> Read(ZipArchive& archive, const std::wstring& name)
{
    std::vector<uint8_t> out{'o', 'l', 'd'};
    const bool succeeded = archive.ReadFile(name, out);
    EXPECT_EQ(succeeded, archive.error == ZipError::None);
    return {archive.error, {out.begin(), out.end()}};
}

using Outcome = std::pair<ZipError, std::string>;
const Outcome NotFound{ZipError::NoSuchEntry, "old"};

} // namespace

TEST(ZipArchive, ListsAndFindsEntries)
{
    const std::string large(300'000, 'x');
    ZipArchive archive;
    archive.Open(BlobOf(
        BuildZip({{"a.txt", large}, {std::string(260, 'n'), "n"}, {"\xC3\xA9", "accent"}, {"empty", ""}})));
    EXPECT_EQ(archive.entryNames, (std::vector<std::wstring>{L"a.txt", L"é", L"empty"}));

    const std::pair<std::wstring, Outcome> cases[] = {
        {L"//a.txt", NotFound},
        {L"/A.TXT", {ZipError::None, large}},
        {L"É", NotFound},
        {L"é", {ZipError::None, "accent"}},
        {std::wstring(260, L'n'), NotFound},
        {L"empty", {ZipError::None, ""}},
    };
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(Read(archive, name), expected);
}

TEST(ZipArchive, TellsWhyItHasNothingToRead)
{
    const std::pair<std::shared_ptr<DataContainer>, int> cases[] = {
        {std::make_shared<ResourceData>(nullptr, 111, L"BIN"), 2},
        {BlobOf("This is some text and no archive."), 4},
        {BlobOf(BuildZip({})), 0},
    };
    for (const auto& [blob, error] : cases)
    {
        ZipArchive archive;
        archive.Open(blob);
        EXPECT_EQ(archive.error, ZipError{error});
        EXPECT_TRUE(archive.entryNames.empty());
        EXPECT_EQ(Read(archive, L"a"), NotFound);
    }
}

// A size too small shows as a wrong checksum, one too large as a short read.
TEST(ZipArchive, ADamagedEntryIsAFailedRead)
{
    for (const uint32_t claimedSize : {6u, 8u, 0x7FFFFFFFu, 0xFFFFFFFEu})
    {
        ZipArchive archive;
        archive.Open(BlobOf(BuildZip({{"bad", "content", claimedSize}, {"good", "content"}})));
        EXPECT_EQ(Read(archive, L"bad"), Outcome(ZipError::ReadFailed, "")) << claimedSize;
        EXPECT_EQ(Read(archive, L"good"), Outcome(ZipError::None, "content"));
    }

    ZipArchive archive;
    archive.Open(BlobOf(BuildZip({{"bad", "content"}}).replace(0, 2, "??")));
    EXPECT_EQ(Read(archive, L"bad"), Outcome(ZipError::BadEntry, "old"));
}

TEST(ZipArchive, ReadsOnlyStoredAndDeflatedEntries)
{
    const Outcome failed{ZipError::ReadFailed, ""};
    for (const auto& [method, expected] :
         {std::pair<uint16_t, Outcome>{0, {ZipError::None, "content"}}, {12, failed}, {14, failed}})
    {
        ZipArchive archive;
        archive.Open(BlobOf(BuildZip({{.name = "a", .content = "content", .method = method}})));
        EXPECT_EQ(Read(archive, L"a"), expected) << method;
    }
}

TEST(MemoryStream, NoSeekLeavesTheBytes)
{
    const uint8_t bytes[10] = {};
    const zlib_filefunc64_def file = GetMemoryFileFunctions();
    const std::tuple<int, uint64_t, uint64_t> cases[] = {
        {ZLIB_FILEFUNC_SEEK_SET, 3, 3},           {ZLIB_FILEFUNC_SEEK_SET, (1ULL << 32) + 3, 10},
        {ZLIB_FILEFUNC_SEEK_CUR, 2, 6},           {ZLIB_FILEFUNC_SEEK_CUR, 0 - 5ULL, 10},
        {ZLIB_FILEFUNC_SEEK_END, 0, 10},          {ZLIB_FILEFUNC_SEEK_END, 0 - 2ULL, 8},
        {ZLIB_FILEFUNC_SEEK_END, 1ULL << 31, 10},
    };
    for (const auto& [origin, offset, expected] : cases)
    {
        MemoryStream stream{bytes, sizeof bytes, bytes + 4};
        file.zseek64_file(nullptr, &stream, offset, origin);
        EXPECT_EQ(file.ztell64_file(nullptr, &stream), expected);
        char buffer[20];
        EXPECT_EQ(file.zread_file(nullptr, &stream, buffer, sizeof buffer), sizeof bytes - expected);
    }
}

} // namespace quarn::test
