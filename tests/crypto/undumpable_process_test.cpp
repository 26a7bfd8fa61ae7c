// The process that holds secrets keeps other processes of its user out of its memory.

#include "undumpable_process.h"

#include <gtest/gtest.h>

#include <sys/prctl.h>

namespace {

TEST(UndumpableProcessTest, NoCoreFileAndNoAccessToTheMemory)
{
    ASSERT_EQ(prctl(PR_GET_DUMPABLE, 0, 0, 0, 0), 1);
    velmoran::MakeProcessUndumpable();
    EXPECT_EQ(prctl(PR_GET_DUMPABLE, 0, 0, 0, 0), 0);
}

} // namespace
