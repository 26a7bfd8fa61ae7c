/*
 * Paints an image unscaled from the widget's top left corner.
 */
#include "picture_view.h"

#include <QPaintEvent>
#include <QPainter>

namespace velmoran {

void PictureView::SetPicture(const QImage& picture)
{
    picture_ = picture;
    resize(picture_.size());
    // A picture of the same size causes no resize, so the repaint is requested here.
    update();
}

void PictureView::paintEvent(QPaintEvent* event)
{
    if (picture_.isNull())
        return;
    QPainter painter(this);
    const QRect exposed = event->rect() & picture_.rect();
    painter.drawImage(exposed.topLeft(), picture_, exposed);
}

} // namespace velmoran
