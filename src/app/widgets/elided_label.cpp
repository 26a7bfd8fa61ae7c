#include "elided_label.h"

#include <QFontMetrics>

namespace velmoran {

ElidedLabel::ElidedLabel(QWidget* parent) : QLabel(parent)
{
    // The text follows the width it is given, never the other way round.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setTextFormat(Qt::PlainText);
}

void ElidedLabel::SetFullText(const QString& text)
{
    full_text_ = text;
    setAccessibleName(text);
    Elide();
}

void ElidedLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    Elide();
}

void ElidedLabel::Elide()
{
    setText(fontMetrics().elidedText(full_text_, Qt::ElideMiddle, contentsRect().width()));
}

} // namespace velmoran
