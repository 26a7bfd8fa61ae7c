#include "lazy_page.h"

namespace velmoran {

void LazyPage::Build()
{
    if (built_ || !build_)
        return;
    // Set first: the builder may look the page's controls up while it makes them.
    built_ = true;
    build_(*this);
}

void LazyPage::setVisible(bool visible)
{
    // Built while still hidden, so that showing the page shows its new children with it.
    if (visible)
        Build();
    QWidget::setVisible(visible);
}

} // namespace velmoran
