/*
 * Holds the DLL's shared state and builds paths in its folder, for which ModulePath must be set.
 */
#include "shellext/base/ModuleState.h"

namespace quarn
{

HINSTANCE ModuleHandle = nullptr;
std::wstring ModulePath;
std::atomic<HKEY> RegistryRoot = HKEY_CURRENT_USER;

std::wstring PathBesideModule(const wchar_t* fileName)
{
    return ModulePath.substr(0, ModulePath.rfind(L'\\')) + L'\\' + fileName;
}

} // namespace quarn
