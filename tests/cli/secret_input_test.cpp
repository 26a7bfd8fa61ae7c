// Standard input read through a buffer of the program's own: every byte arrives, and a read
// error is an error and not the end of the input.

#include "cli_failure.h"
#include "cli_io.h"
#include "secret_input.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <istream>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

TEST(SecretInputTest, EveryByteOfAPipeArrives)
{
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    std::string sent(300000, '\0');
    for (std::size_t i = 0; i < sent.size(); ++i)
        sent[i] = static_cast<char>(i * 7 + i / 251);
    std::thread writer([&] {
        for (std::size_t at = 0; at < sent.size();) {
            const ssize_t wrote = write(ends[1], sent.data() + at, std::min<std::size_t>(4096, sent.size() - at));
            if (wrote <= 0)
                break;
            at += static_cast<std::size_t>(wrote);
        }
        close(ends[1]);
    });
    velmoran::WipedInputBuffer buffer(ends[0]);
    std::istream in(&buffer);
    EXPECT_EQ(velmoran::ReadAtMost(in, sent.size()), sent);
    writer.join();
    close(ends[0]);
}

// A folder cannot be read: the input is refused, not taken as empty.
TEST(SecretInputTest, AReadErrorIsNoEndOfInput)
{
    const int folder = open("/", O_RDONLY | O_DIRECTORY);
    ASSERT_GE(folder, 0);
    velmoran::WipedInputBuffer buffer(folder);
    std::istream in(&buffer);
    try {
        velmoran::ReadAtMost(in, 100);
        ADD_FAILURE() << "a read error was taken as the end of the input";
    } catch (const velmoran::CliFailure& failure) {
        EXPECT_EQ(failure.Status(), velmoran::kExitUnreadable);
        EXPECT_STREQ(failure.what(), "standard input cannot be read");
    }
    close(folder);
}

} // namespace
