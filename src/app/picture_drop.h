#pragma once
// Dropping a picture file onto the window, from a file manager for example, opens it as the
// browse button would. Only a drag that carries a local file is taken, and only its first
// one; text, folders and remote addresses are refused while dragging, so the cursor says so.
// Text still drops into the text fields as before.

#include <QObject>
#include <QString>

#include <functional>

class QMimeData;
class QWidget;

namespace velmoran {

// The first local file (not a folder) that a drag carries, or an empty text.
QString DroppedFile(const QMimeData* data);

class PictureDrop : public QObject {
public:
    using Opener = std::function<void(const QString& file)>;
    // Watches every drag over the window; opening happens after the drop has ended.
    PictureDrop(QWidget* window, Opener open);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
    Opener open_;
};

} // namespace velmoran
