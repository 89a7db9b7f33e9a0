#include "util/PathVector.h"

#include <gtest/gtest.h>

namespace quarn::test
{
using namespace std::literals;

TEST(PathVector, KeepsRootsWholeAndDropsEmptyComponents)
{
    const std::pair<std::wstring, std::vector<std::wstring>> cases[] = {
        {L"", {}},
        {LR"(\\)", {}},
        {LR"(C:\dir\\a/b\)", {L"C:", L"dir", L"a/b"}},
        {LR"(\dir\file)", {L"dir", L"file"}},
        {L"a\\b\0\\c"s, {L"a", L"b"}},
        {LR"(\\x)", {L"\\", L"x"}},
        {LR"(\\?\C:)", {LR"(\\?\C:)"}},
        {LR"(\\?\C:xdir\y)", {LR"(\\?\C:)", L"dir", L"y"}},
        {LR"(\\?\UNC\a)", {}},
        {LR"(\\?\UNC\ab)", {LR"(\\?\UNC)", L"ab"}},
        {LR"(\\?\Volume{1}\dir)", {}},
        {LR"(\\?\a)", {L"\\", L"?", L"a"}},
    };
    for (const auto& [text, tokens] : cases)
        EXPECT_EQ(std::vector<std::wstring>{PathVector{text}}, tokens) << testing::PrintToString(text);
}

TEST(PathVector, JoinGivesThePathOrAnAncestorBack)
{
    for (const wchar_t* path :
         {LR"(C:\a\b)", LR"(\\server\share\a)", LR"(\\?\C:\a)", LR"(\\?\UNC\server\share)"})
        EXPECT_EQ(PathVector{path}.Join(L'\\'), path);

    const PathVector tokens{LR"(C:\a\b\)"};
    EXPECT_EQ(tokens.Join(L'\\', 1), L"C:");
    EXPECT_EQ(tokens.Join(L'/', 9), L"C:/a/b");
}

TEST(PathVector, EqualsIsExact)
{
    const PathVector path{LR"(C:\a)"};
    PathVector same{LR"(C:\\a\)"};
    EXPECT_TRUE(path.Equals(same));
    EXPECT_FALSE(path.Equals(PathVector{LR"(C:\A)"}));
    EXPECT_FALSE(path.Equals(PathVector{LR"(C:\a\b)"}));
    same.separator = L'/';
    EXPECT_FALSE(path.Equals(same));
}

} // namespace quarn::test
