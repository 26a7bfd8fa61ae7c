// The secret clipboard copy: gone after the delay and when it ends, but never taking away what
// the user copied since.

#include "secret_clipboard.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTest>

#include <chrono>
#include <optional>

using namespace std::chrono_literals;
using velmoran::SecretClipboard;

class SecretClipboardTest : public QObject {
    Q_OBJECT
private slots:
    void copy_isMarkedSecretAndClearedAfterTheDelay()
    {
        QClipboard* clipboard = QGuiApplication::clipboard();
        SecretClipboard secret(50ms);
        secret.Copy(QStringLiteral("first secret"));
        QCOMPARE(clipboard->text(), QStringLiteral("first secret"));
        QCOMPARE(clipboard->mimeData()->data(QStringLiteral("x-kde-passwordManagerHint")), QByteArray("secret"));
        // QTRY_VERIFY runs the event loop while it waits, which the delayed clearing needs in
        // order to fire.
        QTRY_VERIFY(clipboard->text().isEmpty());
    }

    void secondCopy_isTheOneCleared()
    {
        QClipboard* clipboard = QGuiApplication::clipboard();
        SecretClipboard secret(50ms);
        secret.Copy(QStringLiteral("first secret"));
        // Replaces the first secret before the event loop has run, so the first delay cannot have
        // ended yet.
        secret.Copy(QStringLiteral("second secret"));
        QCOMPARE(clipboard->text(), QStringLiteral("second secret"));
        QTRY_VERIFY(clipboard->text().isEmpty());
    }

    void whatTheUserCopiedSince_stays()
    {
        QClipboard* clipboard = QGuiApplication::clipboard();
        {
            SecretClipboard secret(20ms);
            secret.Copy(QStringLiteral("secret"));
            clipboard->setText(QStringLiteral("copied later"));
            // Waits five times the 20 ms delay with events running, so a clearing that ignored
            // whose text it removes would have happened by now.
            QTest::qWait(100);
            QCOMPARE(clipboard->text(), QStringLiteral("copied later"));
            // This round has no wait: the object is destroyed before the event loop runs again, so
            // here it is the destructor that meets the user's text.
            secret.Copy(QStringLiteral("secret again"));
            clipboard->setText(QStringLiteral("copied later"));
        } // and it ends without touching the clipboard
        QCOMPARE(clipboard->text(), QStringLiteral("copied later"));
    }

    void ending_takesTheSecretOff()
    {
        QClipboard* clipboard = QGuiApplication::clipboard();
        std::optional<SecretClipboard> secret(std::in_place); // the 30 seconds of the program
        secret->Copy(QStringLiteral("secret"));
        QCOMPARE(clipboard->text(), QStringLiteral("secret"));
        // No event loop runs between the reset and the check, so the text must be taken off by the
        // destructor and not by the delay.
        secret.reset();
        QVERIFY(clipboard->text().isEmpty());
    }
};

QTEST_MAIN(SecretClipboardTest)
#include "secret_clipboard_test.moc"
