// File dialogs open in the folder they were used in last, between uses and between runs; the
// folders go into the user's settings file without disturbing anything the user wrote there.

#include "form_fixture.h"
#include "user_settings.h"
#include "users_settings_file.h"
#include "widgets/file_name_edit.h"

#include "fallback_key_phrase.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolButton>

// Checks that each file dialog reopens in its own last folder, by working one window, destroying
// it and asking a second one where it would start. The settings file is all that links the two
// windows, so what the second shows must have been written and read back. A replaced file chooser
// stands in for the dialog: it records the starting folder and returns a path, or an empty string
// for no choice.
class FolderMemoryTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    // Runs before each test, so folders remembered by one test cannot satisfy the next.
    void init() { QFile::remove(velmoran::UserSettingsPath()); }

    void dialogs_openWhereTheyWereUsedLast_acrossRuns()
    {
        QTemporaryDir saved_in, loaded_from;
        const QString settings = velmoran::UserSettingsPath();
        WriteAll(settings, kUsersFile);
        const QString state = saved_in.filePath(QStringLiteral("secret state name.txt"));
        // Loading needs a real state file in a second folder, so the file just saved is copied
        // there under another name.
        const QString other = loaded_from.filePath(QStringLiteral("other state.txt"));
        {
            ShownForm f;
            f.form->SetFileChooser([&](QFileDialog*, const QString&) { return state; });
            QTest::mouseClick(f.Get<QPushButton>("SaveStateButton"), Qt::LeftButton);
            QVERIFY(QFile::copy(state, other));
            f.form->SetFileChooser([&](QFileDialog*, const QString&) { return other; });
            QTest::mouseClick(f.Get<QPushButton>("LoadStateButton"), Qt::LeftButton);
            // An empty list means that both saving and loading went through without complaint.
            QCOMPARE(f.messages, QStringList());
        }
        // Each dialog opens in its own folder in the next run.
        ShownForm next_run;
        QString opened_in;
        next_run.form->SetFileChooser([&](QFileDialog* dialog, const QString&) {
            opened_in = dialog->directory().absolutePath();
            return QString();
        });
        QTest::mouseClick(next_run.Get<QPushButton>("SaveStateButton"), Qt::LeftButton);
        QCOMPARE(opened_in, saved_in.path());
        QTest::mouseClick(next_run.Get<QPushButton>("LoadStateButton"), Qt::LeftButton);
        QCOMPARE(opened_in, loaded_from.path());
        // Asked a second time: neither the empty choices nor the Load dialog in between may have
        // moved the Save folder.
        QTest::mouseClick(next_run.Get<QPushButton>("SaveStateButton"), Qt::LeftButton);
        QCOMPARE(opened_in, saved_in.path());

        const QByteArray written = ReadAll(settings);
        QVERIFY2(written.startsWith(kUsersFile), written.constData());
        // Both file names contain "state", so this shows that only folders were stored.
        QVERIFY2(!written.contains("state"), written.constData());
        // The phrase in the user's own text must still be readable after the window has added its
        // entries.
        QCOMPARE(velmoran::ReadFallbackKeyPhrase(), std::string("not the shipped hobnail"));
    }

    void browseButton_startsInTheLastFolder_andNeverWritesTheFileName()
    {
        QTemporaryDir pictures;
        const QString cat = pictures.filePath(QStringLiteral("cat.png"));
        {
            ShownForm f;
            f.form->Control<velmoran::FileNameEdit>("OpenFileNameEdit")->choose_file = [&](QWidget*, const QString&) { return cat; };
            QTest::mouseClick(f.form->Control<velmoran::FileNameEdit>("OpenFileNameEdit")->BrowseButton(), Qt::LeftButton);
        }
        ShownForm next_run;
        QString start;
        next_run.form->Control<velmoran::FileNameEdit>("OpenFileNameEdit")->choose_file = [&](QWidget*, const QString& from) {
            start = from;
            return QString();
        };
        QTest::mouseClick(next_run.form->Control<velmoran::FileNameEdit>("OpenFileNameEdit")->BrowseButton(), Qt::LeftButton);
        QCOMPARE(start, pictures.path());
        const QByteArray written = ReadAll(velmoran::UserSettingsPath());
        QVERIFY2(!written.contains("cat"), written.constData());
        // No user file was laid down here, so writing a folder must not create a phrase entry
        // either.
        QVERIFY2(!written.contains("FallbackKeyPhrase"), written.constData());
    }
};

QTEST_MAIN(FolderMemoryTest)
#include "folder_memory_test.moc"
