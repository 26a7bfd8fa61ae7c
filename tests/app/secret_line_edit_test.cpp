// The password fields on a real X display: text selected in them with the mouse is never offered
// as the primary selection, which other programs read, while an ordinary field's is; a copy made
// from them is the marked copy that is taken back after a while.

#include "form_fixture.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QStandardPaths>

#include <chrono>

using namespace std::chrono_literals;

namespace {

// Selects the field's text from end to end with the mouse, as a user drags over it.
void DragAcross(QLineEdit* field)
{
    const int middle = field->height() / 2;
    QTest::mousePress(field, Qt::LeftButton, {}, QPoint(2, middle));
    QTest::mouseMove(field, QPoint(field->width() / 2, middle));
    QTest::mouseMove(field, QPoint(field->width() - 2, middle));
    QTest::mouseRelease(field, Qt::LeftButton, {}, QPoint(field->width() - 2, middle));
}

} // namespace

class SecretLineEditTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY2(QGuiApplication::clipboard()->supportsSelection(), "this test needs an X display");
    }

    void mouseSelection_ofASecretField_isNotOffered_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("offered");
        QTest::newRow("password") << QStringLiteral("PasswdEdit") << false;
        QTest::newRow("password hex") << QStringLiteral("PasswdHexEdit") << false;
        // Shows that the drag does reach the primary selection on this display.
        QTest::newRow("common phrase") << QStringLiteral("CommonPhrase") << true;
    }

    void mouseSelection_ofASecretField_isNotOffered()
    {
        QFETCH(QString, field);
        QFETCH(bool, offered);
        ShownForm f;
        auto* edit = f.form->Components().Get<QLineEdit>(field);
        QClipboard* clipboard = QGuiApplication::clipboard();
        const QString earlier = QStringLiteral("selected in another program");
        clipboard->setText(earlier, QClipboard::Selection);

        DragAcross(edit);
        QCOMPARE(edit->selectedText(), edit->text()); // the selection is there to read
        QVERIFY(!edit->text().isEmpty());
        QCOMPARE(clipboard->text(QClipboard::Selection), offered ? edit->text() : earlier);
    }

    void copyFromASecretField_isTakenBackAfterTheDelay_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("byMenu");
        QTest::newRow("password, Ctrl+C") << QStringLiteral("PasswdEdit") << false;
        QTest::newRow("password, menu") << QStringLiteral("PasswdEdit") << true;
        QTest::newRow("password hex, Ctrl+C") << QStringLiteral("PasswdHexEdit") << false;
        QTest::newRow("password hex, menu") << QStringLiteral("PasswdHexEdit") << true;
    }

    void copyFromASecretField_isTakenBackAfterTheDelay()
    {
        QFETCH(QString, field);
        QFETCH(bool, byMenu);
        ShownForm f;
        f.form->SetClipboardClearDelay(100ms);
        auto* edit = f.form->Components().Get<QLineEdit>(field);
        QClipboard* clipboard = QGuiApplication::clipboard();
        clipboard->clear();
        edit->setFocus();
        edit->selectAll();

        if (byMenu) {
            const QPoint inside(5, edit->height() / 2);
            QContextMenuEvent open_menu(QContextMenuEvent::Mouse, inside, edit->mapToGlobal(inside));
            QApplication::sendEvent(edit, &open_menu);
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY(menu);
            auto* copy = menu->findChild<QAction*>(QStringLiteral("edit-copy"));
            QVERIFY(copy);
            copy->trigger();
            menu->close();
        } else {
            QTest::keySequence(edit, QKeySequence::Copy);
        }

        QCOMPARE(clipboard->text(), edit->text());
        QCOMPARE(clipboard->mimeData()->data(QStringLiteral("x-kde-passwordManagerHint")), QByteArray("secret"));
        QTRY_VERIFY(clipboard->text().isEmpty());
    }
};

QTEST_MAIN(SecretLineEditTest)
#include "secret_line_edit_test.moc"
