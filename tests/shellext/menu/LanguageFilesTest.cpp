// The pack's and the override file's rules, on a small table with equal rows and NULs.
#include "HostFiles.h"
#include "shellext/menu/texts/LanguageOverride.h"
#include "shellext/menu/texts/LanguagePack.h"
#include "support/ZipBuilder.h"

#include <gtest/gtest.h>

namespace quarn::test
{
using namespace std::literals;

class LanguageFiles : public testing::Test
{
protected:
    using Texts = std::array<std::wstring, 5>;

    LanguageFiles()
    {
        table.Unpack("Open\0Open\0Save\1file\0%APPSHORTNAME% of %APPNAME%\0Name: \0"sv, buffer);
    }

    Texts Translated(std::string zip)
    {
        ResetLocalizedStrings(table);
        ZipArchive archive;
        archive.Open(BlobOf(std::move(zip)));
        ApplyTranslation(archive, L"X!xx.txt", table);
        return shown;
    }

    Texts Overridden(const std::string& content)
    {
        ResetLocalizedStrings(table);
        LoadLanguageOverrideFile(MakeFile(host.overrideFile, content).c_str(), table);
        return shown;
    }

    Texts EnglishBut(std::initializer_list<std::pair<size_t, std::wstring>> changes) const
    {
        Texts texts{L"Open", L"Open", L"Save", L"Quarn of Corvane Quarn", L"Name: "};
        for (const auto& [id, text] : changes)
            texts[id] = text;
        return texts;
    }

    const HostFiles host;
    wchar_t buffer[64];
    const wchar_t* strings[5];
    uint16_t lengths[5];
    Texts shown;
    const StringTable table{strings, lengths, shown};
};

TEST_F(LanguageFiles, PackLinesPairByPosition)
{
    const std::tuple<std::string, std::string, Texts> cases[] = {
        {"Open\nOpen", "\xEF\xBB\xBFÖffnen\r\n\r\nlater", EnglishBut({{0, L"Öffnen"}, {1, L"Öffnen"}})},
        {"Save\nSave||file", "no\nyes||hidden", EnglishBut({{2, L"yes"}})},
        {"Name: *", R"(a\n\r\\\|b|c\*)", EnglishBut({{4, L"a\n\r\\|b|c"}})},
        {"Name: ", "%APPNAME%%APPNAME% **", EnglishBut({{4, L"Corvane QuarnCorvane Quarn *"}})},
        {"Name: \nOpen", "\n", EnglishBut({{4, L""}})},
        {"open", "no\nno", EnglishBut({})},
    };
    for (const auto& [english, translation, expected] : cases)
        EXPECT_EQ(Translated(BuildZip({{"english.txt", english}, {"X!xx.txt", translation}})), expected)
            << translation;
    EXPECT_EQ(Translated(BuildZip({{"X!xx.txt", "Open"}})), EnglishBut({}));
}

TEST_F(LanguageFiles, ADamagedPackGivesTheWholeTranslationOrNone)
{
    const std::string zip =
        BuildZip({{"english.txt", "Name: \nSave||file"}, {"X!xx.txt", "Nom : \nEnregistrer"}});
    const Texts whole = EnglishBut({{2, L"Enregistrer"}, {4, L"Nom : "}});
    ASSERT_EQ(Translated(zip), whole);

    for (size_t i = 0; i < zip.size(); ++i)
    {
        for (const int flipped : {0x01, 0xFF})
        {
            std::string damaged = zip;
            damaged[i] = static_cast<char>(damaged[i] ^ flipped);
            const Texts texts = Translated(damaged);
            EXPECT_TRUE(texts == whole || texts == EnglishBut({})) << i;
        }
        const Texts texts = Translated(zip.substr(0, i));
        EXPECT_TRUE(texts == whole || texts == EnglishBut({})) << i;
    }
}

TEST_F(LanguageFiles, EntryNamesGiveTheLanguages)
{
    ZipArchive archive;
    archive.Open(BlobOf(BuildZip({{"\xC3\x89we!ee", ""},
                                  {"english.txt", ""},
                                  {std::string(40, 'Z') + "!ptBR.txt", ""},
                                  {"Bare!", ""},
                                  {"Dot!.txt", ""},
                                  {"Long!ptBRx.txt", ""}})));
    ListLanguages(archive);

    std::vector<std::pair<std::string, int>> listed;
    for (const LanguageEntry& language : Languages)
        listed.emplace_back(language.name, language.code);
    EXPECT_EQ(listed, (decltype(listed){{"Bare", -1},
                                        {"Dot", 0},
                                        {"English", 0},
                                        {"Long", -1},
                                        {std::string(31, 'Z'), 0x52427470},
                                        {"\xC3\x89we", 0x6565}}));
    EXPECT_EQ(FindLanguage(NoLanguageCode), nullptr);
}

TEST_F(LanguageFiles, OverrideLinesAlternateBetweenKeyAndValue)
{
    const std::pair<std::string, Texts> cases[] = {
        {"\xEF\xBB\xBFOpen\r\nÖffnen", EnglishBut({{0, L"Öffnen"}})},
        {"\nOpen\n?\nOpen\nsecond\nOpen\nthird", EnglishBut({{1, L"second"}})},
        {"Open\n?*\nName: *\n*", EnglishBut({{4, L""}})},
        {"Save\nno\nSave||file\n%APPNAME%||hidden", EnglishBut({{2, L"%APPNAME%"}})},
        {"Open\n\\\nName: \\*\nx\\", EnglishBut({{4, L"x"}})},
        {"Open\n\xFF\xC3", EnglishBut({{0, L"\uFFFD\uFFFD"}})},
        {"Open", EnglishBut({})},
        {"Op\0en\nx"s, EnglishBut({})},
    };
    for (const auto& [content, expected] : cases)
        EXPECT_EQ(Overridden(content), expected) << content;
}

TEST_F(LanguageFiles, TheReportListsUnknownKeysAndUnchangedRows)
{
    Overridden("Open\nx\n*\nx\na\\r\nx\n\\n||\nx\ntab\t\nx\n\u0141\u0120\nx");
    EXPECT_EQ(ContentOf(host.report), UnknownHeader + "*\r\na\\r\r\n\\n||*\r\ntab\t*\r\nA *\r\n\r\n\r\n" +
                                          NotFoundHeader + "Open\r\nSave||file\r\nName: *\r\n");

    host.Remove();
    Overridden("");
    EXPECT_EQ(ContentOf(host.report), NotFoundHeader + "Open\r\nOpen\r\nSave||file\r\nName: *\r\n");

    host.Remove();
    Overridden("Open\na\nOpen\nb\nSave||file\nc\nName: \nd");
    EXPECT_FALSE(Exists(host.report));
}

} // namespace quarn::test
