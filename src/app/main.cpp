#include "regional_settings.h"
#include "velmoran_application.h"
#include "velmoran_main_form.h"

#include <QIcon>
#include <QScreen>

int main(int argc, char* argv[])
{
    // Layout is in logical pixels designed at 96 dpi; Qt scales them to the screen's density.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    velmoran::VelmoranApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmoran"));
    QApplication::setOrganizationName(QStringLiteral("Velmoran"));
    velmoran::Regional(); // read the regional separators once, at start

    velmoran::TVelmoranMainForm form;
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/velmoran/velmoran-64.png")));
    const QRect screen = form.screen()->availableGeometry();
    form.move(screen.center() - form.rect().center());
    form.show();
    return app.exec();
}
