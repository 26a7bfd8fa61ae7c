#pragma once
// What the files that build the window's pages share: the sizes of the layout, designed at 96
// pixels per inch (Qt scales logical pixels to the screen's density), and the placing of a
// control among the window's components.

#include "velmoran_main_form.h"

#include <QFont>
#include <QRect>
#include <QSize>
#include <QString>

#include <initializer_list>

class QPlainTextEdit;

namespace velmoran {

inline constexpr int kEditHeight = 25;
inline constexpr int kButtonHeight = 25;
// Client sizes the anchored controls were designed in.
inline constexpr QSize kMainPageClient{592, 463};
inline constexpr QSize kSteganoPageClient{568, 386};
// A group box's children sit below its caption.
inline constexpr int kGroupClientLeft = 2;
inline constexpr int kGroupClientTop = 18;

QFont PixelFont(const QString& family, int pixels);
// A text box that scrolls rather than wraps.
void MakeMemo(QPlainTextEdit* memo);
// Each control takes the focus after the one before it.
void ChainTabOrder(std::initializer_list<QWidget*> controls);

// The geometry of a control that sizes itself to its caption.
inline QRect Auto(int left, int top) { return {left, top, 0, 0}; }

template <class W>
W* TVelmoranMainForm::Place(W* widget, const QString& name, ComponentKind kind, QWidget* parent,
                            QRect geometry, int tab, int tag)
{
    widget->setParent(parent);
    if (geometry.width() == 0) {
        widget->adjustSize();
        geometry.setSize(widget->size());
    }
    widget->setGeometry(geometry);
    Register(widget, name, kind, parent, tab, tag);
    return widget;
}

} // namespace velmoran
