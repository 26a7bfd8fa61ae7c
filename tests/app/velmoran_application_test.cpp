// An error that escapes a handler is shown in a box and the program goes on; an interrupt ends
// it without leaving a half-saved picture behind.

#include "velmoran_application.h"

#include "pending_temporary_file.h"

#include <QEvent>
#include <QStringList>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <new>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace velmoran {
namespace {

class FailingHandler : public QObject {
public:
    bool out_of_memory = false;

protected:
    bool event(QEvent*) override
    {
        if (out_of_memory)
            throw std::bad_alloc();
        throw std::runtime_error("Cannot read the file.");
    }
};

TEST(VelmoranApplication, ShowsAnEscapedErrorAndCarriesOn)
{
    int argc = 1;
    char name[] = "velmoran_application_test";
    char* argv[] = {name, nullptr};
    VelmoranApplication app(argc, argv);
    QStringList shown;
    app.SetErrorPresenter([&](QWidget*, const QString& text) { shown << text; });

    FailingHandler handler;
    QEvent event(QEvent::User);
    EXPECT_FALSE(QCoreApplication::sendEvent(&handler, &event));
    handler.out_of_memory = true;
    EXPECT_FALSE(QCoreApplication::sendEvent(&handler, &event));

    EXPECT_EQ(shown, QStringList({QStringLiteral("Cannot read the file."),
                                  QStringLiteral("There is not enough memory for this operation.")}));
}

// A save in progress has its picture under a temporary name; an interrupt must not leave it there.
// The window is killed in a child of its own, which ends by the signal as it would have anyway.
TEST(VelmoranApplication, AnInterruptRemovesTheTemporaryFileOfASave)
{
    const std::string pending = ::testing::TempDir() + "velmoran-interrupted.tmp";
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        std::ofstream(pending) << "half a picture";
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            int argc = 1;
            char name[] = "velmoran";
            char* argv[] = {name, nullptr};
            VelmoranApplication app(argc, argv);
            PendingTemporaryFile saving;
            saving.Register(pending);
            std::raise(signal);
            _exit(0); // not reached when the signal ends the program
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << "signal " << signal << ", status " << status;
        EXPECT_FALSE(std::filesystem::exists(pending)) << "signal " << signal;
        std::filesystem::remove(pending);
    }
}

} // namespace
} // namespace velmoran
