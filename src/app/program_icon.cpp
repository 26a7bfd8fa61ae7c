#include "program_icon.h"

#include "png_decoder.h"

#include <QFile>

// The icon lives in the window library's resources; a static library's resources are
// registered by hand, before anything asks for them.
static void RegisterWindowResources() { Q_INIT_RESOURCE(resources); }

namespace velmoran {

QPixmap ProgramIcon()
{
    RegisterWindowResources();
    QFile file(QStringLiteral(":/velmoran/velmoran-64.png"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QPixmap::fromImage(DecodePng(file.readAll()));
}

} // namespace velmoran
