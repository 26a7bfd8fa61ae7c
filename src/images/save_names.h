#pragma once
// The names under which the two "Save Image As" buttons write their pictures.

#include <QString>

namespace velmoran {

// The extension of a file name: from the last "." of the final path component to the end, dot
// included, lower-cased. Empty when that component has no ".", or when its only "." is its first
// character (".hidden"). Path components are separated by "/", as Qt's file dialogs give them.
QString PictureExtension(const QString& fileName);

// Whether a picture is saved under this name as it stands: it ends in .png or .bmp, in any case.
bool IsSavedPictureName(const QString& fileName);

struct SaveNameDecision {
    QString fileName; // the name to save under
    QString message;  // what to tell the user first; empty when the chosen name is kept
};

// For the opened picture: a name ending in .png or .bmp (any case) is kept; any other gets
// ".png" in place of its extension (appended when it has none), with the message that says so.
SaveNameDecision DecideSaveName(const QString& chosenName);

// The name proposed for saving the bit-plane view of the picture opened from openedFileName.
QString CovertSavePreset(const QString& openedFileName);

} // namespace velmoran
