/*
 * Keeps one secret at a time on the clipboard: Copy remembers it in copied_ and starts a one-shot
 * timer; the timer, the next Copy and the destructor all go through Clear.
 */
#include "secret_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace velmoran {

SecretClipboard::SecretClipboard(std::chrono::milliseconds clear_delay)
{
    timer_.setSingleShot(true);
    timer_.setInterval(clear_delay);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Clear(); });
}

// With a secret still pending, this needs the application object alive, for its clipboard.
SecretClipboard::~SecretClipboard() { Clear(); }

void SecretClipboard::Copy(const QString& text)
{
    Clear();
    // Password managers on Linux leave a text marked this way out of their clipboard history.
    auto* mime = new QMimeData;
    mime->setText(text);
    mime->setData(QStringLiteral("x-kde-passwordManagerHint"), QByteArrayLiteral("secret"));
    QGuiApplication::clipboard()->setMimeData(mime);
    copied_ = text;
    timer_.start();
}

void SecretClipboard::Clear()
{
    timer_.stop();
    // Empty means nothing is being watched, so the clipboard is left untouched.
    if (copied_.isEmpty())
        return;
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard->text() == copied_)
        clipboard->clear();
    copied_.fill(u'\0');
    copied_.clear();
}

} // namespace velmoran
