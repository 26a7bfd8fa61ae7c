// What the status bar says of the picture shown.

#include "regional_settings.h"
#include "velmoran_main_form.h"
#include "widgets/elided_label.h"

namespace velmoran {

void TVelmoranMainForm::ShowDetectability(const std::optional<DetectabilityEstimate>& estimate)
{
    DetectabilityStatus->SetFullText(estimate ? QString::fromStdString(DescribeDetectability(*estimate, Regional().decimal_separator)) : QString());
}

} // namespace velmoran
