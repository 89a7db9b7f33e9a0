// The class identifiers of both DLLs, and the version that their registered names carry.
#pragma once

#include "core/Product.h"
#include "core/StdAfx.h"

#include <string>

namespace quarn
{

// The menu DLL's classes have two identifiers each, so that a per-user and a machine-wide
// installation can be registered side by side.
enum class ClassIndex : uint8_t
{
    ContextMenu = 0,
    FileIcon = 1,
    RWFolderOverlay = 2,
    ROFolderOverlay = 3,
    DoneOverlay = 4,
    ServiceContextMenu = 5,
    ServiceFileIcon = 6,
};

// The version is a part of the identifier, as it is of the handlers' names.
constexpr CLSID MakeClassId(ClassIndex index)
{
    return {0x7C4D2E00u + static_cast<uint8_t>(index),
            0xA913,
            QUARN_VERSION_PATCH,
            {QUARN_VERSION_MINOR, QUARN_VERSION_MAJOR, 0x6B, 0x1F, 0x08, 0xE3, 0xD2, 0x54}};
}

std::wstring MakeClassIdString(ClassIndex index);
std::wstring GetVersionString();

// Inline, so that they are ready for the static initialisers of every file that includes them.
inline const std::wstring ClsidContextMenu = MakeClassIdString(ClassIndex::ContextMenu);
inline const std::wstring ClsidFileIcon = MakeClassIdString(ClassIndex::FileIcon);
inline const std::wstring ClsidRWFolderOverlay = MakeClassIdString(ClassIndex::RWFolderOverlay);
inline const std::wstring ClsidROFolderOverlay = MakeClassIdString(ClassIndex::ROFolderOverlay);
inline const std::wstring ClsidDoneOverlay = MakeClassIdString(ClassIndex::DoneOverlay);
inline const std::wstring ClsidServiceContextMenu = MakeClassIdString(ClassIndex::ServiceContextMenu);
inline const std::wstring ClsidServiceFileIcon = MakeClassIdString(ClassIndex::ServiceFileIcon);

} // namespace quarn
