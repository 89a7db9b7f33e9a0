#include "shellext/menu/texts/Localization.h"

#include "shellext/base/ModuleState.h"
#include "shellext/menu/ResourceIds.h"
#include "shellext/menu/texts/BuiltinStrings.h"
#include "shellext/menu/texts/LanguageOverride.h"
#include "shellext/menu/texts/LanguagePack.h"
#include "util/ResourceData.h"
#include "util/utilexternal.h"

namespace quarn
{

void InitializeLocalization()
{
    BuildBuiltinStringTable();
    ResetLocalizedStrings(ProductStrings);
    LoadLanguage(NoLanguageCode);
}

void LoadLanguage(int32_t code)
{
    int32_t first = code;
    int32_t second = code;
    if (code < 0)
        GetUserLanguageCodes(first, second);

    ZipArchive archive;
    archive.Open(std::make_shared<ResourceData>(ModuleHandle, IDR_LANGUAGE_PACK, L"BIN"));
    ListLanguages(archive);

    const LanguageEntry* language = FindLanguage(first);
    if (!language)
        language = FindLanguage(second);
    if (language && !language->zipEntryName.empty())
        ApplyTranslation(archive, language->zipEntryName, ProductStrings);
    else
        ResetLocalizedStrings(ProductStrings);

    if (const std::wstring host = GetModulePath(nullptr); !host.empty())
        LoadLanguageOverrideFile(WithLongPrefixIfNeeded(host + L".lang.txt").c_str(), ProductStrings);
}

} // namespace quarn
