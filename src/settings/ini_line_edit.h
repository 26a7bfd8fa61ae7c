#pragma once
// Sets one value in the text of an INI file and leaves every other byte as it was: comments,
// blank lines, order, spelling and the keys the program does not know. QSettings would rewrite
// the whole file in its own form, and this file is the user's.

#include <QByteArray>
#include <QString>

namespace velmoran {

// The text with key=value in [group]: the key's line replaced where it exists, else added at the
// end of the group, else the group added at the end of the text. The value is written quoted,
// so that QSettings reads it back as one text whatever commas or semicolons it holds.
QByteArray WithIniValue(const QByteArray& text, const QString& group, const QString& key, const QString& value);

} // namespace velmoran
