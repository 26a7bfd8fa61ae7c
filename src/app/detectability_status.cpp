// What the status bar says of the picture shown.

#include "velmoran_main_form.h"
#include "widgets/elided_label.h"

namespace velmoran {

void TVelmoranMainForm::ShowDetectability(const std::optional<DetectabilityEstimate>& estimate)
{
    DetectabilityStatus->SetFullText(estimate ? QString::fromStdString(DescribeDetectability(*estimate)) : QString());
}

} // namespace velmoran
