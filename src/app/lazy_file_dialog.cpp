#include "lazy_file_dialog.h"

#include <QFileDialog>

namespace velmoran {

LazyFileDialog::LazyFileDialog(QWidget* window, Setup setup) : QObject(window), window_(window), setup_(std::move(setup)) {}

QFileDialog* LazyFileDialog::Dialog()
{
    if (!dialog_) {
        dialog_ = new QFileDialog(window_);
        dialog_->setObjectName(objectName());
        setup_(*dialog_);
    }
    return dialog_;
}

} // namespace velmoran
