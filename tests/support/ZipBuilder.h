#pragma once

#include "util/DataContainer.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quarn::test
{

struct ZipEntry
{
    std::string name;
    std::string content;
    std::optional<uint32_t> claimedSize{}; // to lie about the content
    uint16_t method = 8;                   // deflate; with any other the content goes in as it is
};

std::string BuildZip(const std::vector<ZipEntry>& entries);

std::shared_ptr<DataContainer> BlobOf(std::string bytes);

} // namespace quarn::test
