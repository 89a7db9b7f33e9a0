#pragma once

#include "core/StdAfx.h"

#include <objidl.h>

#include <string>
#include <vector>

namespace quarn
{

// A storage medium that is released with its owner.
struct OwnedMedium : STGMEDIUM
{
    OwnedMedium() noexcept : STGMEDIUM{} {}
    OwnedMedium(const OwnedMedium&) = delete;
    OwnedMedium& operator=(const OwnedMedium&) = delete;
    ~OwnedMedium() { Reset(); }

    void Reset(const STGMEDIUM& replacement = {}) noexcept;
};

// The whole paths of a CF_HDROP block, in order.
std::vector<std::wstring> ReadDropList(HGLOBAL block);

} // namespace quarn
