#include "memo_text.h"
#include "secret_text.h"

#include <QPlainTextEdit>
#include <QTextDocument>

namespace velmoran {

SecretString MemoBytes(const QPlainTextEdit* memo)
{
    // The raw text keeps every character as typed (the plain-text view would turn no-break spaces
    // into spaces); only the document's paragraph and line separators become CR LF.
    QString text = memo->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
    text.replace(QChar::LineSeparator, QStringLiteral("\r\n"));
    SecretString bytes = SecretUtf8(text);
    WipeQString(text);
    return bytes;
}

void SetMemoBytes(QPlainTextEdit* memo, std::string_view bytes)
{
    QString text = QStringOfSecret(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // The document keeps a copy of its own, as every widget showing a secret does.
    memo->setPlainText(text);
    WipeQString(text);
}

} // namespace velmoran
