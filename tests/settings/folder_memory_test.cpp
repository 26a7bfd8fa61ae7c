// The folder each file dialog was used in last goes into the user's settings file, one line
// changed and every other byte left as the user wrote it, and reads back through QSettings.

#include "folder_memory.h"
#include "ini_line_edit.h"
#include "user_settings.h"
#include "users_settings_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

class FolderMemoryTest : public QObject {
    Q_OBJECT
private slots:
    // Test mode moves the standard paths to a place apart, so the settings file removed and
    // written below is not the user's own.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    // Runs before every test function and each of its data rows, so no folder remembered earlier
    // is left over.
    void init() { QFile::remove(velmoran::UserSettingsPath()); }

    void withIniValue_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("empty file") << QByteArray() << QByteArray("[G]\nK=\"/v\"\n");
        QTest::newRow("other group, no final line end")
            << QByteArray("[A]\nx=1") << QByteArray("[A]\nx=1\n\n[G]\nK=\"/v\"\n");
        // The new key goes after the group's last filled line, so the blank line still parts the
        // two groups.
        QTest::newRow("group without the key, before the next group")
            << QByteArray("[G]\n; note\nJ=2\n\n[H]\nK=3\n")
            << QByteArray("[G]\n; note\nJ=2\nK=\"/v\"\n\n[H]\nK=3\n");
        // The replaced line is written afresh, without the spaces around its equals sign, and a
        // commented-out key does not count as the key.
        QTest::newRow("key replaced in place, its neighbours untouched")
            << QByteArray("[G]\n J = 2 \nK = \"/old\"\n;K=commented\n")
            << QByteArray("[G]\n J = 2 \nK=\"/v\"\n;K=commented\n");
        QTest::newRow("same key in another group left alone")
            << QByteArray("[H]\nK=3\n[G]\nK=/old\n") << QByteArray("[H]\nK=3\n[G]\nK=\"/v\"\n");
        QTest::newRow("CR LF file keeps CR LF")
            << QByteArray("[A]\r\nx=1\r\n") << QByteArray("[A]\r\nx=1\r\n\r\n[G]\r\nK=\"/v\"\r\n");
        QTest::newRow("last line of the group without a line end")
            << QByteArray("[G]\nJ=2") << QByteArray("[G]\nJ=2\nK=\"/v\"\n");
    }

    void withIniValue()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, expected);
        QCOMPARE(velmoran::WithIniValue(text, "G", "K", "/v"), expected);
    }

    void writtenValue_readsBackThroughQSettings_data()
    {
        // QSettings splits an unquoted value at commas, and takes a semicolon as the start of a
        // comment and a backslash as an escape, so these folders read back whole only if quoting
        // and escaping are right.
        QTest::addColumn<QString>("folder");
        QTest::newRow("plain") << QStringLiteral("/home/me/pictures");
        QTest::newRow("comma and semicolon") << QStringLiteral("/home/me/a, b; c");
        QTest::newRow("quote and backslash") << QStringLiteral("/home/me/say \"hi\" \\ there");
        QTest::newRow("not ASCII") << QStringLiteral("/home/me/Bilder/Öl über Ähren");
    }

    void writtenValue_readsBackThroughQSettings()
    {
        QFETCH(QString, folder);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("s.conf"));
        WriteAll(path, velmoran::WithIniValue(kUsersFile, "FileDialogFolders", "Open", folder));
        const QSettings settings(path, QSettings::IniFormat);
        QCOMPARE(settings.value("FileDialogFolders/Open").toString(), folder);
        QCOMPARE(settings.value("Steganography/FallbackKeyPhrase").toString(), QStringLiteral("not the shipped hobnail"));
    }

    void forgottenFolder_isNotOffered()
    {
        QString gone;
        {
            // Leaving this scope deletes the folder. Until then each call goes through a new
            // FolderMemory, so the answer cannot come from what an earlier object held in its
            // members.
            QTemporaryDir dir;
            gone = dir.path();
            velmoran::FolderMemory(velmoran::UserSettingsPath()).Remember("Open", dir.filePath("x.png"));
            QCOMPARE(velmoran::FolderMemory(velmoran::UserSettingsPath()).Folder("Open"), gone);
        }
        // The folder is gone by now, and a remembered folder that no longer exists yields an empty
        // string.
        QCOMPARE(velmoran::FolderMemory(velmoran::UserSettingsPath()).Folder("Open"), QString());
    }
};

QTEST_GUILESS_MAIN(FolderMemoryTest)
#include "folder_memory_test.moc"
