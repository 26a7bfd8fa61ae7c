// An error that escapes a handler is shown in a box and the program goes on.

#include "velmoran_application.h"

#include <QEvent>
#include <QStringList>

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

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

} // namespace
} // namespace velmoran
