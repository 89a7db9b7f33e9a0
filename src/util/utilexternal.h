// Small questions to the system around us.
#pragma once

#include "core/StdAfx.h"

#include <string>

namespace quarn
{

// Whole seconds since 1970 (UTC); 0 when the time can't be had.
uint32_t GetUnixTime() noexcept;

// What follows the last backslash or slash of `path`.
const wchar_t* GetFileNamePart(const wchar_t* path) noexcept;

// An absolute path in "\\?\" form if it would reach MAX_PATH with `extra` more characters; else as it is.
std::wstring WithLongPrefixIfNeeded(std::wstring path, size_t extra = 0);

// Whether something is at `path` that is not a folder.
bool IsExistingFile(const wchar_t* path) noexcept;

// Creates every folder of `path` that a backslash follows: pass a final one to get the last as well.
[[nodiscard]] bool CreateDirectoryRecursive(const wchar_t* path);

// The whole path of a module, however long, or of the host program for null. Empty on failure.
std::wstring GetModulePath(HMODULE module);

// Empty on failure.
std::wstring GetCurrentUserName();

// One piece of locale information about the user's first UI language. Empty on failure.
std::wstring GetPreferredUILanguageInfo(LCTYPE lctype);

bool MutexExists(std::wstring name);

} // namespace quarn
