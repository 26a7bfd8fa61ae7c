#pragma once
// Secrets between the widgets and the logic. A widget keeps its own copy of the text it shows,
// which nothing outside Qt can wipe; these conversions make that the only copy not wiped: the
// UTF-8 and UTF-16 buffers made on the way are wiped before they are freed.

#include "secret_string.h"

#include <QString>

#include <string_view>

namespace velmoran {

SecretString SecretUtf8(const QString& text);

// The result is the copy the widget it is handed to will keep.
QString QStringOfSecret(std::string_view secret);

// For a QString the caller made and is done with.
void WipeQString(QString& text);

} // namespace velmoran
