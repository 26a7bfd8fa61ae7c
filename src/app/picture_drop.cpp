#include "picture_drop.h"

#include "path_text.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <filesystem>
#include <string_view>
#include <system_error>

namespace velmoran {

namespace {

// The file's name as the drag carries it, percent-encoded bytes: toLocalFile() would read them as
// UTF-8 and turn any other byte into U+FFFD, which names no file.
QString LocalFileName(const QUrl& url)
{
    if (!url.host().isEmpty())
        return url.toLocalFile(); // a network share, named by its host
    const QByteArray bytes = QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
    return TextOfPath(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

} // namespace

QString DroppedFile(const QMimeData* data)
{
    if (!data || !data->hasUrls())
        return {};
    for (const QUrl& url : data->urls()) {
        if (!url.isLocalFile())
            continue;
        const QString path = LocalFileName(url);
        std::error_code unknown; // what cannot be looked at is offered to opening, which says why
        if (!std::filesystem::is_directory(PathOfText(path), unknown))
            return path;
    }
    return {};
}

PictureDrop::PictureDrop(QWidget* window, Opener open) : QObject(window), window_(window), open_(std::move(open))
{
    window_->setAcceptDrops(true);
    // The text fields take drops of their own; a file must open wherever on the window it falls,
    // so drags are looked at before any widget of the window sees them.
    qApp->installEventFilter(this);
}

bool PictureDrop::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != window_)
        return false;
    auto* drop = static_cast<QDropEvent*>(event);
    const QString file = DroppedFile(drop->mimeData());
    if (file.isEmpty()) {
        if (widget != window_)
            return false; // a text field may still take text
        drop->ignore();
        return true;
    }
    // Never a move: the file manager would delete the picture once it is dropped.
    if (drop->possibleActions() & Qt::CopyAction)
        drop->setDropAction(Qt::CopyAction);
    else if (drop->possibleActions() & Qt::LinkAction)
        drop->setDropAction(Qt::LinkAction);
    else {
        drop->ignore();
        return true;
    }
    drop->accept();
    if (type == QEvent::Drop) {
        // The file manager waits for the drop to end; a message about the file must not hold it.
        QTimer::singleShot(0, window_, [open = open_, file] { open(file); });
    }
    return true;
}

} // namespace velmoran
