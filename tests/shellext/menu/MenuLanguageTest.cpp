// The shipped language pack, and the texts that reach a real menu.
#include "HostFiles.h"
#include "MenuTest.h"
#include "shellext/base/ModuleState.h"
#include "shellext/menu/texts/BuiltinStrings.h"
#include "shellext/menu/texts/LanguagePack.h"
#include "shellext/menu/texts/Localization.h"
#include "util/ResourceData.h"

namespace quarn::test
{
namespace
{

const std::wstring EnglishShare = L"Share with Corvane Quarn";

const std::map<std::wstring, std::wstring> ShareTexts = {
    {L"de-AT", L"Mit Corvane Quarn teilen"},
    {L"ja-JP", L"Corvane Quarn で共有"},
    {L"pt-BR", L"Compartilhar com o Corvane Quarn"},
    {L"es-ES", L"Compartir con Corvane Quarn"},
    {L"zh-CN", L"使用 Corvane Quarn 共享"},
    {L"en-US", EnglishShare},
    {L"es-MX", EnglishShare},
    {L"zh-TW", EnglishShare},
    {L"pt-PT", EnglishShare},
    {L"kok-IN", EnglishShare},
    {L"", EnglishShare},
};

auto SpeakLanguage(const Extension& dll, std::wstring name)
{
    return SUBSTITUTE(dll.Module(), GetUserPreferredUILanguages,
                      [=](auto, auto, auto, LPWSTR list, ULONG* size) {
                          if (list)
                              name.copy(list, *size);
                          *size = static_cast<ULONG>(name.size() + 2);
                          return TRUE;
                      });
}

} // namespace

class MenuLanguage : public MenuTest
{
protected:
    std::wstring ShareText(const Extension& dll)
    {
        PopupMenu menu{dll.NewMenu(), Paths{folder.path}};
        menu.Fill();
        const std::wstring text = menu.Entries().at(0).text;

        char help[128];
        EXPECT_EQ(menu.handler->GetCommandString(ShareCommand, GCS_HELPTEXTA, nullptr, help, sizeof help),
                  S_OK);
        EXPECT_EQ(help, ToUtf8(text));
        return text;
    }

    const HostFiles host;
};

// CTest also runs this one with other locales.
TEST_F(MenuLanguage, FollowsTheRealUiLanguage)
{
    const wchar_t* const locale = _wgetenv(L"QUARN_LOCALE");
    const std::wstring language = locale ? std::wstring{locale, 5}.replace(2, 1, L"-") : L"en-US";
    EXPECT_EQ(ShareText(extension), ShareTexts.at(language));
    EXPECT_FALSE(Exists(host.report));
}

TEST_F(MenuLanguage, TakesTheCountrysTranslationOrTheLanguagesOrEnglish)
{
    for (const auto& [language, expected] : ShareTexts)
    {
        const Extension dll{MenuDll};
        const auto speaking = SpeakLanguage(dll, language);
        EXPECT_EQ(ShareText(dll), expected);
    }
}

TEST_F(MenuLanguage, EveryTranslationIsInStepWithTheEnglishFile)
{
    // A word of each of: cancel, remove from all, remove from this device, sync.
    const std::map<std::wstring, std::array<const wchar_t*, 4>> words = {
        {L"Chinese (China)!zhCN.txt", {L"取消", L"所有", L"从此", L"同步"}},
        {L"Dutch!nl.txt", {L"annuleren", L"alle", L"Van dit", L"Synchroniseren"}},
        {L"French!fr.txt", {L"Annuler", L"tous", L"de cet", L"Synchroniser"}},
        {L"German!de.txt", {L"abbrechen", L"allen", L"Von diesem", L"synchronisieren"}},
        {L"Italian!it.txt", {L"Annulla", L"tutti", L"da questo", L"Sincronizza"}},
        {L"Japanese!ja.txt", {L"キャンセル", L"すべて", L"このデバイスから", L"同期"}},
        {L"Korean!ko.txt", {L"취소", L"모든", L"이 장치에서", L"동기화"}},
        {L"Portuguese (Brazil)!ptBR.txt", {L"Cancelar", L"todos", L"deste", L"Sincronizar"}},
        {L"Russian!ru.txt", {L"Отменить", L"всех", L"этого", L"Синхронизировать"}},
        {L"Spanish (Traditional)!esES.txt", {L"Cancelar", L"todos", L"de este", L"Sincronizar"}},
    };
    ZipArchive pack;
    pack.Open(std::make_shared<ResourceData>(extension.Module(), 111, L"BIN"));
    ASSERT_EQ(pack.entryNames.size(), words.size() + 1);
    const auto lineCount = [&](const std::wstring& entry) {
        std::vector<uint8_t> bytes;
        EXPECT_TRUE(pack.ReadFile(entry, bytes));
        return std::ranges::count(bytes, '\n');
    };

    BuildBuiltinStringTable();
    for (const auto& [entry, expected] : words)
    {
        SCOPED_TRACE(ToUtf8(entry));
        EXPECT_EQ(lineCount(entry), lineCount(L"english.txt"));

        LocalizedStrings.fill(L"");
        ApplyTranslation(pack, entry, ProductStrings);
        for (size_t i = 0; const size_t id : {258, 259, 260, 262})
            EXPECT_NE(LocalizedStrings[id].find(expected[i++]), std::wstring::npos) << id;
        EXPECT_NE(LocalizedStrings[261].find(L"Corvane Quarn"), std::wstring::npos);

        EXPECT_FALSE(LocalizedStrings[0].empty());
        for (size_t id = 1; const std::wstring_view initials : {L"EЭ", L"GГ", L"kKК", L"MМ", L"PП", L"TТ"})
        {
            const std::wstring& unit = LocalizedStrings[id++];
            EXPECT_TRUE(unit.size() == 2 && initials.find(unit[0]) != initials.npos) << ToUtf8(unit);
        }
    }
}

TEST_F(MenuLanguage, ALanguageCanBeAskedForByItsCode)
{
    ModuleHandle = extension.Module();
    BuildBuiltinStringTable();
    LoadLanguage(0x6564);
    EXPECT_EQ(GetLocalizedString(StringId::CancelReceiving), L"Empfang abbrechen");
    LoadLanguage(0);
    EXPECT_EQ(GetLocalizedString(StringId::CancelReceiving), L"Cancel receiving");
}

TEST_F(MenuLanguage, ACutOrEmptyPackLeavesEnglish)
{
    for (const DWORD size : {0, 1000})
    {
        const Extension dll{MenuDll};
        const auto german = SpeakLanguage(dll, L"de-AT");
        const auto cut = SUBSTITUTE(dll.Module(), SizeofResource, [&](auto...) { return size; });
        EXPECT_EQ(ShareText(dll), EnglishShare);
    }
}

TEST_F(MenuLanguage, AnOverrideFileBesideTheHostComesLastAndYieldsItsReport)
{
    const std::wstring program = LongPathBelow(folder.path) + L"\\host.exe";
    MakeFile(program + L".lang.txt",
             "Share with %APPNAME%\nTeilen mit %APPNAME%\nshare\nx\nReserved 307\nx\n");
    MakeFile(program + L".log", "an earlier report");
    const auto german = SpeakLanguage(extension, L"de-AT");
    const auto deepHost = SUBSTITUTE(
        extension.Module(), GetModuleFileNameW, [&](auto real, HMODULE module, LPWSTR out, DWORD size) {
            return module ? real(module, out, size)
                          : static_cast<DWORD>(WithoutLongPrefix(program).copy(out, size));
        });

    // The load is held open until the other threads have long reached it. None may see the texts before
    // it has finished, or load them again.
    std::atomic<int> loads = 0;
    const auto slow = SUBSTITUTE(extension.Module(), SizeofResource, [&](auto real, auto... arguments) {
        ++loads;
        Sleep(1000);
        return real(arguments...);
    });
    RunTogether(4, [&](int) { EXPECT_EQ(ShareText(extension), L"Teilen mit %APPNAME%"); });
    EXPECT_EQ(loads, 1);

    // German writes only the byte and the kilobyte differently.
    std::string expected =
        UnknownHeader + "share\r\n\r\n\r\n" + NotFoundHeader + "EB\r\nGB\r\nMB\r\nPB\r\nTB\r\n";
    for (int id = 7; id < 307; ++id)
        expected += id < 258 || id > 262 ? "Reserved " + std::to_string(id) + "\r\n" : "";
    EXPECT_EQ(ContentOf(program + L".log"), expected);
}

} // namespace quarn::test
