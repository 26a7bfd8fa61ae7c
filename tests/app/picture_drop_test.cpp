// Dropping files onto the window: a local picture file opens as through the browse button;
// whatever else is dragged is refused while dragging, and text fields keep taking text.

#include "form_fixture.h"
#include "widgets/file_name_edit.h"
#include "widgets/picture_view.h"

#include "picture_files.h"

#include <QDir>
#include <QFile>
#include <QDropEvent>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QUrl>

#include <cstdio>

namespace {

// Plays drags and drops against the shown window with hand-made events. A DropForm brings a
// window, two pictures of different sizes and a folder with a picture's name; Urls packs addresses
// into mime data, and Drag sends the enter event and, if that was taken, the drop. Opening may go
// on after the drop returns, so tests poll for the file name first, then call WaitForPictureWork,
// and then look at the picture. Its size tells which file was opened: 30x20 is first, 10x10 is
// second.
struct DropForm : ShownForm {
    QTemporaryDir dir;
    // Members are initialised in declaration order: these paths come from dir, so dir has to stay
    // above them.
    QString first = Picture(QStringLiteral("first.png"), QSize(30, 20));
    QString second = Picture(QStringLiteral("second.png"), QSize(10, 10));
    QString folder = dir.filePath(QStringLiteral("pictures.png"));

    // filePath only puts a name together, so the folder is made here. Its .png ending means that a
    // check of the extension alone would take it for a picture.
    DropForm() { QDir(dir.path()).mkdir(QStringLiteral("pictures.png")); }

    QString Picture(const QString& name, QSize size) const
    {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        const QString path = dir.filePath(name);
        velmoran::SavePicture(picture, path);
        return path;
    }

    // Whether the window took the drag as it entered; then the drop, if it did.
    bool Drag(QMimeData& data, QWidget* target = nullptr,
              Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction) const
    {
        // The events go straight to the target and are handled before sendEvent returns, so their
        // accepted flags can be read at once.
        target = target ? target : form.get();
        const QPoint middle = target->rect().center();
        QDragEnterEvent enter(middle, actions, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        if (!enter.isAccepted())
            return false;
        // With moving on offer beside copying and linking, acceptance is not enough: the window
        // must also settle on another action.
        if (enter.dropAction() == Qt::MoveAction)
            return false; // the file manager would delete the dropped picture
        QDropEvent drop(QPointF(middle), actions, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
        return drop.isAccepted();
    }
};

// The caller owns the result; the tests hold it in a unique_ptr that outlives the events, which
// only point to it.
QMimeData* Urls(const QList<QUrl>& urls)
{
    auto* data = new QMimeData;
    data->setUrls(urls);
    return data;
}

} // namespace

class PictureDropTest : public QObject {
    Q_OBJECT
private slots:
    // Sends standard paths to test locations before the first window exists, so the user's own
    // settings stay out of it.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void droppedFile_opensAsTheBrowseButtonWould()
    {
        DropForm f;
        const std::unique_ptr<QMimeData> data(Urls({QUrl::fromLocalFile(f.first)}));
        QVERIFY(f.Drag(*data));
        QTRY_COMPARE(f.form->Control<velmoran::FileNameEdit>("OpenFileNameEdit")->FileName(), f.first);
        f.WaitForPictureWork();
        QCOMPARE(f.form->Control<velmoran::PictureView>("OpenImage")->Picture().size(), QSize(30, 20));
        QVERIFY(f.messages.isEmpty()); // the silent search found nothing and said nothing
    }

    // A file manager sends the name's bytes percent-encoded; E9 alone is no UTF-8.
    void droppedNonUtf8Name_opens()
    {
        DropForm f;
        const QByteArray folder = QFile::encodeName(f.dir.path());
        NonUtf8Files files;
        const QByteArray named = files.Add(folder + "/caf\xe9.png");
        // std::rename takes raw bytes, so E9 reaches the file system as it is, without passing
        // through a QString.
        QCOMPARE(std::rename(QFile::encodeName(f.first).constData(), named.constData()), 0);
        const std::unique_ptr<QMimeData> data(Urls({QUrl(QStringLiteral("file://") + QString::fromLatin1(
                                                             folder.toPercentEncoding("/") + "/caf%E9.png"))}));
        QVERIFY(f.Drag(*data));
        // Only a non-empty name is asked for, as its text form is not settled here; the 30x20 size
        // below shows that the right file was read.
        QTRY_VERIFY(!f.form->Control<velmoran::FileNameEdit>("OpenFileNameEdit")->FileName().isEmpty());
        f.WaitForPictureWork();
        QCOMPARE(f.messages, QStringList());
        QCOMPARE(f.form->Control<velmoran::PictureView>("OpenImage")->Picture().size(), QSize(30, 20));
    }

    void firstLocalFileOfTheDrop_isOpened()
    {
        DropForm f;
        // The remote address and the folder are passed over; of the two pictures left, the earlier
        // in the list wins.
        const std::unique_ptr<QMimeData> data(Urls({QUrl(QStringLiteral("https://example.org/remote.png")),
                                                    QUrl::fromLocalFile(f.folder), QUrl::fromLocalFile(f.second),
                                                    QUrl::fromLocalFile(f.first)}));
        QVERIFY(f.Drag(*data));
        QTRY_COMPARE(f.form->Control<velmoran::FileNameEdit>("OpenFileNameEdit")->FileName(), f.second);
        f.WaitForPictureWork();
        QCOMPARE(f.form->Control<velmoran::PictureView>("OpenImage")->Picture().size(), QSize(10, 10));
    }

    void fileDroppedOnATextField_opensThePictureAndLeavesTheText()
    {
        DropForm f;
        f.form->Control<QPlainTextEdit>("OpenText")->setPlainText(QStringLiteral("kept"));
        f.form->Control<QTabWidget>("MainNotebook")->setCurrentWidget(f.form->Control<QWidget>("OpenTextSheet"));
        auto* data = Urls({QUrl::fromLocalFile(f.first)});
        data->setText(f.first); // file managers offer the path as text as well
        const std::unique_ptr<QMimeData> owner(data);
        // In a text edit the viewport is the widget under the mouse, so the drop goes where the
        // field would otherwise insert the offered path.
        QVERIFY(f.Drag(*data, f.form->Control<QPlainTextEdit>("OpenText")->viewport()));
        QTRY_COMPARE(f.form->Control<velmoran::FileNameEdit>("OpenFileNameEdit")->FileName(), f.first);
        QCOMPARE(f.form->Control<QPlainTextEdit>("OpenText")->toPlainText(), QStringLiteral("kept"));
    }

    void otherDrags_areRefused_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("text") << QStringLiteral("text");
        QTest::newRow("folder") << QStringLiteral("folder");
        QTest::newRow("remote address") << QStringLiteral("remote");
        QTest::newRow("file the source only lets move") << QStringLiteral("move only");
        QTest::newRow("nothing at all") << QStringLiteral("empty");
    }

    void otherDrags_areRefused()
    {
        QFETCH(QString, kind);
        DropForm f;
        QMimeData data;
        Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
        // The text is the path of a real picture, which must still not open it. The kind "empty"
        // matches no branch and leaves the data without any format.
        if (kind == "text")
            data.setText(f.first);
        else if (kind == "folder")
            data.setUrls({QUrl::fromLocalFile(f.folder)});
        else if (kind == "remote")
            data.setUrls({QUrl(QStringLiteral("https://example.org/cat.png"))});
        else if (kind == "move only") {
            data.setUrls({QUrl::fromLocalFile(f.first)});
            actions = Qt::MoveAction;
        }
        QVERIFY(!f.Drag(data, nullptr, actions));
        // When nothing should happen there is nothing to poll for, so the event loop runs briefly
        // to let a wrongly started opening show itself.
        QTest::qWait(10);
        QVERIFY(f.form->Control<velmoran::FileNameEdit>("OpenFileNameEdit")->FileName().isEmpty());
        QVERIFY(f.form->Control<velmoran::PictureView>("OpenImage")->Picture().isNull());
        QVERIFY(f.messages.isEmpty());
    }

    void textDraggedOnATextField_isStillTakenByIt()
    {
        DropForm f;
        f.form->Control<QTabWidget>("MainNotebook")->setCurrentWidget(f.form->Control<QWidget>("OpenTextSheet"));
        QMimeData data;
        data.setText(QStringLiteral("dragged words"));
        // Sent by hand rather than through Drag, since a drop should not follow here.
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(f.form->Control<QPlainTextEdit>("OpenText")->viewport(), &enter);
        QVERIFY(enter.isAccepted());
    }
};

QTEST_MAIN(PictureDropTest)
#include "picture_drop_test.moc"
