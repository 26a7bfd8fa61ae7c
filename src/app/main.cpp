#include "regional_settings.h"
#include "startup.h"
#include "undumpable_process.h"
#include "velmoran_application.h"
#include "velmoran_main_form.h"

int main(int argc, char* argv[])
{
    velmoran::MakeProcessUndumpable();
    velmoran::SetApplicationIdentity();
    const std::optional<QString> picture =
        velmoran::PictureFromCommandLine(velmoran::CommandLineArguments(argc, argv));
    velmoran::KeepFileDialogHistoryUnwritten();
    // Layout is in logical pixels designed at 96 dpi; Qt scales them to the screen's density.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    velmoran::VelmoranApplication app(argc, argv);
    velmoran::Regional(); // read the regional separators once, at start

    const std::unique_ptr<velmoran::TVelmoranMainForm> form = velmoran::ShowMainWindow();
    if (picture)
        velmoran::OpenPictureWhenShown(*form, *picture);
    return app.exec();
}
