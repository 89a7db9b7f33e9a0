// What a command looks like on the pipe; see docs/contract.md.
#pragma once

#include "bencode/BencEntity.h"

#include <string>
#include <vector>

namespace quarn
{

enum class Action : int32_t
{
    Download = 3,
    Cancel = 4,
    RemoveLocal = 5,
    RemoveAll = 6,
    Share = 7,
};

// One message: an entity that is a dictionary.
using BencodedDict = BencEntity;

// The messages of one command, in the order of sending.
using CommandQueue = std::vector<BencodedDict>;

CommandQueue BuildCommandMessages(Action action, const std::vector<std::wstring>& paths);

} // namespace quarn
