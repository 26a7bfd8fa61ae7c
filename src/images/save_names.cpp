/*
 * Splits a file name at its extension and builds save names from the parts. DecideSaveName keeps a
 * name that passes IsSavedPictureName and otherwise puts ".png" after the stem. Only strings are
 * handled; the disk is not consulted.
 */
#include "save_names.h"

namespace velmoran {
namespace {

// Index of the extension's "." in fileName, or -1 when it has no extension.
qsizetype ExtensionDot(const QString& fileName)
{
    // Without a "/", lastIndexOf gives -1 and the component starts at 0. In "a/b.c/pic" it starts
    // at 6, so the dot at 3 is rejected.
    const qsizetype componentStart = fileName.lastIndexOf(QLatin1Char('/')) + 1;
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot > componentStart ? dot : -1;
}

} // namespace

QString PictureExtension(const QString& fileName)
{
    const qsizetype dot = ExtensionDot(fileName);
    return dot < 0 ? QString() : fileName.mid(dot).toLower();
}

bool IsSavedPictureName(const QString& fileName)
{
    const QString ext = PictureExtension(fileName);
    return ext == QLatin1String(".png") || ext == QLatin1String(".bmp");
}

SaveNameDecision DecideSaveName(const QString& chosenName)
{
    if (IsSavedPictureName(chosenName))
        return {chosenName, QString()};
    const QString ext = PictureExtension(chosenName);
    const qsizetype dot = ExtensionDot(chosenName);
    // Only the last extension goes: "scan.tar.gz" becomes "scan.tar.png".
    const QString newName = (dot < 0 ? chosenName : chosenName.left(dot)) + QLatin1String(".png");
    const QString message = QLatin1String("Filename: \r\n") + chosenName + QLatin1String("\r\n") +
                            QLatin1String("will be saved in PNG format as:") +
                            QLatin1String("\r\n") + newName + QLatin1String("\r\n") +
                            QLatin1String("because ") + ext +
                            QLatin1String(" format is not supported.");
    return {newName, message};
}

QString CovertSavePreset(const QString& openedFileName)
{
    // The old extension stays: "a.jpg" gives "a.jpg.7.png".
    return openedFileName + QLatin1String(".7.png");
}

} // namespace velmoran
