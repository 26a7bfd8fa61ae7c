#pragma once
// A settings file as a user may have written it, and the writing and reading of such files, for
// the tests that check that the program changes only its own lines in it.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTest>

inline const QByteArray kUsersFile = "; my settings, do not lose this comment\n"
                                     "[Steganography]\n"
                                     "FallbackKeyPhrase=not the shipped hobnail\n"
                                     "\n"
                                     "[Other]\n"
                                     "Kept = as typed  \n";

inline QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void WriteAll(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}
