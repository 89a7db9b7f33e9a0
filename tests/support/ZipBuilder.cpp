#include "support/ZipBuilder.h"

#include "support/Require.h"

#include <zlib.h>

namespace quarn::test
{
namespace
{

std::string Bytes(size_t number, size_t width)
{
    return {reinterpret_cast<const char*>(&number), width};
}

// A zlib stream without its header and checksum is what a zip holds.
std::string Deflated(const std::string& content)
{
    uLong size = compressBound(static_cast<uLong>(content.size()));
    std::string stream(size, '\0');
    Require(compress(reinterpret_cast<Bytef*>(stream.data()), &size,
                     reinterpret_cast<const Bytef*>(content.data()),
                     static_cast<uLong>(content.size())) == Z_OK,
            "deflate");
    return stream.substr(2, size - 6);
}

struct StringBlob : DataContainer
{
    explicit StringBlob(std::string bytes) : bytes(std::move(bytes)) {}

    const uint8_t* Data() const override { return reinterpret_cast<const uint8_t*>(bytes.data()); }
    uint64_t Size() const override { return bytes.size(); }
    BlobError Error() const override { return BlobError::None; }
    int32_t Release() override { return 0; }

    const std::string bytes;
};

} // namespace

std::string BuildZip(const std::vector<ZipEntry>& entries)
{
    std::string files;
    std::string directory;
    for (const auto& [name, content, claimedSize, method] : entries)
    {
        const std::string data = method == Z_DEFLATED ? Deflated(content) : content;
        const uLong crc =
            crc32(0, reinterpret_cast<const Bytef*>(content.data()), static_cast<uInt>(content.size()));

        // Version, flags, method, time, checksum, both sizes, and the lengths of name and extra field.
        const std::string description = Bytes(20, 2) + Bytes(0, 2) + Bytes(method, 2) + Bytes(0, 4) +
                                        Bytes(crc, 4) + Bytes(data.size(), 4) +
                                        Bytes(claimedSize ? *claimedSize : content.size(), 4) +
                                        Bytes(name.size(), 2) + Bytes(0, 2);
        directory +=
            "PK\1\2" + Bytes(20, 2) + description + std::string(10, '\0') + Bytes(files.size(), 4) + name;
        files += "PK\3\4" + description + name + data;
    }
    return files + directory + "PK\5\6" + Bytes(0, 4) + Bytes(entries.size(), 2) + Bytes(entries.size(), 2) +
           Bytes(directory.size(), 4) + Bytes(files.size(), 4) + Bytes(0, 2);
}

std::shared_ptr<DataContainer> BlobOf(std::string bytes)
{
    return std::make_shared<StringBlob>(std::move(bytes));
}

} // namespace quarn::test
