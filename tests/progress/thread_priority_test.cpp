// Nice values belong to single threads: making one thread nicer leaves its caller as it was, and
// the helper of work split in two runs at the priority of the thread that split it.

#include "side_by_side.h"
#include "thread_priority.h"

#include <gtest/gtest.h>

#include <thread>

namespace velmoran {
namespace {

// Runs body on a fresh thread, which starts at the caller's nice value, and waits for it.
template <class Body>
void OnOwnThread(Body body)
{
    std::thread(body).join();
}

TEST(ThreadPriority, nicerThread_leavesItsCallerAsItWas)
{
    const int caller = ThisThreadNice();
    if (caller + 3 > kNicest)
        GTEST_SKIP() << "the tests already run at the nicest priority";
    int inside = caller;
    OnOwnThread([&] {
        NiceThisThreadTo(caller + 3);
        inside = ThisThreadNice();
    });
    EXPECT_EQ(inside, caller + 3);
    EXPECT_EQ(ThisThreadNice(), caller);
}

TEST(ThreadPriority, askingForLessNice_keepsTheThreadAsNiceAsItWas)
{
    const int caller = ThisThreadNice();
    if (caller + 3 > kNicest)
        GTEST_SKIP() << "the tests already run at the nicest priority";
    int after = caller;
    OnOwnThread([&] {
        NiceThisThreadTo(caller + 3);
        NiceThisThreadTo(caller + 1);
        after = ThisThreadNice();
    });
    EXPECT_EQ(after, caller + 3);
}

TEST(ThreadPriority, pictureWork_isNicerThanItsCallerUpToTheNicest)
{
    EXPECT_EQ(PictureWorkNice(0), kPictureWorkNiceSteps);
    EXPECT_EQ(PictureWorkNice(5), 5 + kPictureWorkNiceSteps);
    EXPECT_EQ(PictureWorkNice(kNicest - 1), kNicest);
    EXPECT_EQ(PictureWorkNice(kNicest), kNicest);
}

// Both halves of the work are one piece: neither half may hold the other up by running nicer.
TEST(ThreadPriority, sideBySideHalves_runAtTheirCallersPriority)
{
    const int caller = ThisThreadNice();
    if (caller + 4 > kNicest)
        GTEST_SKIP() << "the tests already run at the nicest priority";
    ScopedPictureWorkThreads two(2);
    int first = caller, second = caller;
    std::thread::id firstThread, secondThread;
    OnOwnThread([&] {
        NiceThisThreadTo(caller + 4);
        RunSideBySide(
            [&] {
                first = ThisThreadNice();
                firstThread = std::this_thread::get_id();
            },
            [&] {
                second = ThisThreadNice();
                secondThread = std::this_thread::get_id();
            });
    });
    EXPECT_NE(firstThread, secondThread);
    EXPECT_EQ(first, caller + 4);
    EXPECT_EQ(second, caller + 4);
    EXPECT_EQ(ThisThreadNice(), caller);
}

} // namespace
} // namespace velmoran
