// The start-up steps of main: the command line names a picture that
// opens once the window is shown, and Qt's file-dialog history is never written.

#include "form_fixture.h"
#include "startup.h"
#include "widgets/file_name_edit.h"
#include "widgets/picture_view.h"

#include "picture_files.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolButton>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>

namespace {

// A picture holding "a message from the command line", hidden through the window itself.
QString PictureWithMessage(const QTemporaryDir& dir)
{
    // The plain cover is saved to disk first because the window opens pictures by file name. The
    // path returned at the end lies in the caller's folder, so dir must outlive every use of it.
    const QString cover = dir.filePath(QStringLiteral("cover.png"));
    QImage picture(40, 40, QImage::Format_RGB32);
    picture.fill(QColor(90, 140, 200));
    velmoran::SavePicture(picture, cover);
    const QString hidden = dir.filePath(QStringLiteral("hidden.png"));
    ShownForm f;
    f.form->Control<velmoran::FileNameEdit>("OpenFileNameEdit")->AcceptFileName(cover);
    // Opening starts work that goes on after AcceptFileName returns; the text is typed and
    // inserted only when that work is over.
    f.WaitForPictureWork();
    f.form->Control<QPlainTextEdit>("OpenText")->setPlainText(QStringLiteral("a message from the command line"));
    f.Click(f.form->Control<QPushButton>("SteganoInsert"));
    // The chooser stands in for the save dialog and answers with the path of the second file, so
    // the cover keeps its plain content.
    f.form->SetFileChooser([hidden](QFileDialog*, const QString&) { return hidden; });
    f.Click(f.form->Control<QPushButton>("ImageSaveAs"));
    return hidden;
}

// The message boxes the browse button gives for a name.
QStringList BrowseMessages(const QString& name)
{
    // The window is used up here and its messages are returned by value, which lets a caller
    // compare them with those of another window that met the same name by another way.
    ShownForm f;
    f.form->Control<velmoran::FileNameEdit>("OpenFileNameEdit")->choose_file = [name](QWidget*, const QString&) { return name; };
    f.Click(f.form->Control<velmoran::FileNameEdit>("OpenFileNameEdit")->BrowseButton());
    return f.messages;
}

} // namespace

class StartupTest : public QObject {
    Q_OBJECT
private slots:
    // In test mode the standard paths lead to test folders, so the settings file removed and
    // looked for below is not the user's own.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // An empty picture column means that no picture is expected from the arguments.
    void pictureFromCommandLine_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("picture");
        const QString here = QDir::currentPath();
        QTest::newRow("no name") << QStringList{"velmoran"} << QString();
        QTest::newRow("empty name") << QStringList{"velmoran", ""} << QString();
        QTest::newRow("relative name") << QStringList{"velmoran", "photo.png"} << here + "/photo.png";
        QTest::newRow("absolute name") << QStringList{"velmoran", "/pictures/cat.PNG"} << "/pictures/cat.PNG";
        // After "--" a name may begin with dashes; without that rule "--odd.png" would be passed
        // over as an option.
        QTest::newRow("name after the options end") << QStringList{"velmoran", "--", "--odd.png"}
                                                   << here + "/--odd.png";
        // The three options take their values differently: -platform uses up the next argument, so
        // "offscreen" must not be taken for the picture, -style=fusion carries its value inside,
        // and -reverse has none.
        QTest::newRow("Qt's own options passed over")
            << QStringList{"velmoran", "-platform", "offscreen", "-style=fusion", "-reverse", "photo.png"}
            << here + "/photo.png";
    }

    void pictureFromCommandLine()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, picture);
        const std::optional<QString> parsed = velmoran::PictureFromCommandLine(arguments);
        // value_or turns a missing result into an empty string, so this line alone cannot tell the
        // two apart. The next one does: for "no name" and "empty name" the optional itself must be
        // empty.
        QCOMPARE(parsed.value_or(QString()), picture);
        QCOMPARE(parsed.has_value(), !picture.isEmpty());
    }

    void namedPicture_opensOnceTheWindowRuns_andShowsItsMessage()
    {
        QTemporaryDir dir;
        const QString hidden = PictureWithMessage(dir);
        ShownForm f;
        velmoran::OpenPictureWhenShown(*f.form, hidden);
        // OpenPictureWhenShown has only asked for the opening at this point; QTRY_COMPARE below
        // runs the event loop that carries it out.
        QVERIFY(f.form->Control<velmoran::FileNameEdit>("OpenFileNameEdit")->FileName().isEmpty()); // nothing before the loop runs
        QTRY_COMPARE(f.form->Control<velmoran::FileNameEdit>("OpenFileNameEdit")->FileName(), hidden);
        f.WaitForPictureWork();
        QCOMPARE(f.form->Control<QPlainTextEdit>("OpenText")->toPlainText(), QStringLiteral("a message from the command line"));
        QCOMPARE(f.form->Control<velmoran::FileNameEdit>("OpenFileNameEdit")->FileName(), hidden);
        QCOMPARE(f.form->Control<velmoran::PictureView>("OpenImage")->Picture().size(), QSize(40, 40));
        QCOMPARE(f.messages.size(), 1); // the found-message box of the silent search
    }

    void unopenableName_givesTheBrowseButtonsMessage_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::newRow("missing file") << QStringLiteral("no-such-picture.png");
        QTest::newRow("unknown extension") << QStringLiteral("notes.txt");
        QTest::newRow("folder") << QStringLiteral("folder.png");
    }

    void unopenableName_givesTheBrowseButtonsMessage()
    {
        QFETCH(QString, fileName);
        QTemporaryDir dir;
        // The folder carries a picture's extension, so its name alone gives no reason to refuse
        // it.
        QDir(dir.path()).mkdir(QStringLiteral("folder.png"));
        QFile text(dir.filePath(QStringLiteral("notes.txt")));
        // The text file really exists with content, so a missing file cannot be the reason for its
        // message.
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("not a picture");
        text.close();
        const QString path = dir.filePath(fileName);
        const QStringList expected = BrowseMessages(path);
        // Exactly one message must be expected, or two empty lists would compare equal below and
        // the test would prove nothing.
        QCOMPARE(expected.size(), 1);

        ShownForm f;
        velmoran::OpenPictureWhenShown(*f.form, path);
        QTRY_COMPARE(f.messages, expected);
        QVERIFY(f.form->Control<velmoran::PictureView>("OpenImage")->Picture().isNull());
    }

    // Qt would turn the name's byte E9 into U+FFFD and find no such file; the window opens it,
    // offers it to save under, and names it as the disk holds it when it cannot be opened.
    void nonUtf8Name_opensFromTheCommandLineAndSavesBeside()
    {
        QTemporaryDir dir;
        const QByteArray folder = QFile::encodeName(dir.path());
        NonUtf8Files files;
        const QByteArray named = files.Add(folder + "/caf\xe9.png");
        // The picture is made under a plain name and then renamed by its raw bytes, because the
        // name holding the lone byte E9 has no exact QString form to save under.
        QCOMPARE(std::rename(QFile::encodeName(PictureWithMessage(dir)).constData(), named.constData()), 0);
        const QByteArray missing = folder + "/gone\xe9.png";
        velmoran::WorkProgress unwatched;
        QByteArray program("velmoran");
        // The array holds two pictures, but the count of 2 passed below ends the first command
        // line after the first of them; the second is used from argv[2] further down.
        char* argv[] = {program.data(), const_cast<char*>(named.constData()), const_cast<char*>(missing.constData())};

        ShownForm f;
        velmoran::OpenPictureWhenShown(*f.form, *velmoran::PictureFromCommandLine(velmoran::CommandLineArguments(2, argv)));
        QTRY_VERIFY(!f.form->Control<velmoran::FileNameEdit>("OpenFileNameEdit")->FileName().isEmpty());
        f.WaitForPictureWork();
        QCOMPARE(f.form->Control<QPlainTextEdit>("OpenText")->toPlainText(), QStringLiteral("a message from the command line"));
        QCOMPARE(f.messages.size(), 1); // the found-message box

        // The preset is the opened name; as .jpg it is saved as the PNG it replaces, which is asked.
        f.form->SetFileChooser([](QFileDialog*, const QString& offered) {
            return QString(offered).replace(QStringLiteral(".png"), QStringLiteral(".jpg"));
        });
        // The answer No leaves the PNG in place; what counts here is that the question was asked
        // once.
        f.answer = false;
        f.Click(f.form->Control<QPushButton>("ImageSaveAs"));
        QCOMPARE(f.questions.size(), 1);
        f.answer = true;
        f.form->SetFileChooser([](QFileDialog*, const QString& offered) {
            return QString(offered).replace(QStringLiteral(".png"), QStringLiteral(".bmp"));
        });
        f.Click(f.form->Control<QPushButton>("ImageSaveAs"));
        const QByteArray saved = files.Add(folder + "/caf\xe9.bmp");
        // Loading through a filesystem path made of the raw bytes shows that the file on disk has
        // the byte E9 in its name, without a QString in between.
        QCOMPARE(velmoran::LoadPicture(std::filesystem::path(saved.toStdString()), unwatched).size(), QSize(40, 40));

        // Emptied so that the count below is of the message for the missing file alone.
        f.messages.clear();
        // The temporary array lives until the end of this whole statement, so its pointers are
        // valid while the arguments are read.
        velmoran::OpenPictureWhenShown(*f.form, *velmoran::PictureFromCommandLine(velmoran::CommandLineArguments(
                                                    2, std::array<char*, 2>{program.data(), argv[2]}.data())));
        QTRY_COMPARE(f.messages.size(), 1);
        // The system's words for the fault are in the user's language.
        QCOMPARE(f.messages.front(), QStringLiteral("Cannot open %1/gone\\xE9.png: %2")
                                         .arg(dir.path(), QString::fromLocal8Bit(std::strerror(ENOENT))));
    }

    void fileDialogHistory_isNotWritten()
    {
        const QString history =
            QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/QtProject.conf";
        // A file left by an earlier run would make the last check fail, so it is removed first.
        QFile::remove(history);
        velmoran::KeepFileDialogHistoryUnwritten();
        {
            // QFileDialog writes its history when it is destroyed, so both blocks must end before
            // the file is looked for.
            QFileDialog dialog;
            dialog.setDirectory(QDir::tempPath());
        }
        {
            ShownForm f; // owns the program's own dialogs
        }
        QVERIFY2(!QFile::exists(history), qPrintable(history));
    }
};

QTEST_MAIN(StartupTest)
#include "startup_test.moc"
