/*
 * Lays controls out from the geometry they were designed with plus the difference between the
 * parent's present size and its design size. Attach records a control under its parent and places
 * it at once; after that the event filter places all of that parent's controls on each resize.
 * Starting from the design each time keeps clamped sizes from adding up.
 */
#include "anchors.h"

#include <QEvent>
#include <QWidget>

namespace velmoran {

void Anchors::Attach(QWidget* control, int edges, QSize design_parent)
{
    QWidget* parent = control->parentWidget();
    auto& list = by_parent_[parent];
    // One filter serves all controls of a parent, so only the first installs it.
    if (list.empty())
        parent->installEventFilter(this);
    list.push_back({control, edges, control->geometry(), design_parent});
    Place(list.back(), parent->size());
}

bool Anchors::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize) {
        const auto found = by_parent_.find(watched);
        if (found != by_parent_.end()) {
            const QSize size = static_cast<QWidget*>(watched)->size();
            for (const Anchored& anchored : found->second)
                Place(anchored, size);
        }
    }
    // The event is passed on, so the parent still handles its own resize.
    return QObject::eventFilter(watched, event);
}

void Anchors::Place(const Anchored& a, QSize parent_size) const
{
    // A parent without an area yet would squeeze stretched controls to nothing.
    if (!parent_size.isValid() || parent_size.isEmpty())
        return;
    const int grow_x = parent_size.width() - a.design_parent.width();
    const int grow_y = parent_size.height() - a.design_parent.height();
    QRect r = a.design;
    // Both edges stretch, the right edge alone shifts: a control 600 wide in a 600 wide design
    // becomes 800 wide in an 800 wide parent.
    if (a.edges & AnchorRight) {
        if (a.edges & AnchorLeft)
            r.setWidth(qMax(0, r.width() + grow_x));
        else
            r.moveLeft(r.left() + grow_x);
    }
    if (a.edges & AnchorBottom) {
        if (a.edges & AnchorTop)
            r.setHeight(qMax(0, r.height() + grow_y));
        else
            r.moveTop(r.top() + grow_y);
    }
    a.control->setGeometry(r);
}

} // namespace velmoran
