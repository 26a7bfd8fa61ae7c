// What the status bar says of the picture shown.

#include "form_layout.h"
#include "regional_settings.h"
#include "velmoran_main_form.h"
#include "widgets/elided_label.h"

#include <QStatusBar>

namespace velmoran {

void TVelmoranMainForm::ShowDetectability(const std::optional<DetectabilityEstimate>& estimate)
{
    if (estimate && !StatusBar->testAttribute(Qt::WA_SetFont))
        StatusBar->setFont(PixelFont(QStringLiteral("Sans"), 16));
    DetectabilityStatus->SetFullText(estimate ? QString::fromStdString(DescribeDetectability(*estimate, Regional().decimal_separator)) : QString());
}

} // namespace velmoran
