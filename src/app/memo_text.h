#pragma once
// A memo's text as the program's formats hold it: UTF-8 bytes with CR LF line breaks.

#include <string_view>

#include "secret_string.h"

class QPlainTextEdit;

namespace velmoran {

SecretString MemoBytes(const QPlainTextEdit* memo);
void SetMemoBytes(QPlainTextEdit* memo, std::string_view bytes);

} // namespace velmoran
