#include "ExpectFailedCheck.h"
#include "core/GrowBuffer.h"
#include "core/OwnedString.h"
#include "core/ScopedLock.h"

#include <thread>

namespace quarn::test
{

TEST(AllocationDeathTest, ExhaustedMemoryEndsTheProcess)
{
    // The low halves of these sizes are small: on x86 they must not be cut to that.
    EXPECT_FAILED_CHECK(std::free(CheckedMalloc((1ULL << 62) + 8)), "core/StdAfx");
    EXPECT_FAILED_CHECK(static_cast<void>(GrowBuffer{}.Reserve((1ULL << 63) + 8, 2)), "core/StdAfx");
}

TEST(GrowBuffer, DoublesFromSixteenAndKeepsItsContent)
{
    GrowBuffer buffer;
    std::string expected;
    for (const auto& [added, capacity] : {std::pair{1u, 16u}, {15, 16}, {1, 32}, {100, 117}})
    {
        const std::string piece(added, static_cast<char>('a' + added % 26));
        buffer.Append(piece);
        expected += piece;
        EXPECT_EQ(buffer.capacity, capacity);
    }
    EXPECT_EQ(buffer.View(), expected);
}

TEST(GrowBuffer, DetachHandsOverTheElementsOrNothing)
{
    GrowBuffer buffer{4096, sizeof(wchar_t)};
    EXPECT_EQ(buffer.Detach<wchar_t>(), nullptr);

    const std::wstring text(100, L'\u20AC');
    buffer.Append(text.c_str(), text.size() + 1, sizeof(wchar_t));
    EXPECT_EQ(AdoptWideString(buffer.Detach<wchar_t>()), text);
    EXPECT_TRUE(!buffer.data && !buffer.capacity && !buffer.length);
}

TEST(ScopedLock, LeavesOnceHoweverOftenItIsUnlocked)
{
    CriticalSection section;
    const auto isFree = [&] {
        bool entered;
        std::thread{[&] {
            entered = TryEnterCriticalSection(&section);
            if (entered)
                LeaveCriticalSection(&section);
        }}.join();
        return entered;
    };

    {
        const ScopedLock outer{&section};
        {
            const ScopedLock nothing{nullptr};
            ScopedLock inner{&section};
            inner.Unlock();
            inner.Unlock();
        }
        EXPECT_FALSE(isFree());
    }
    EXPECT_TRUE(isFree());
}

} // namespace quarn::test
