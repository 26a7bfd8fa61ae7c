#include "memo_text.h"

#include <QPlainTextEdit>
#include <QTextDocument>

namespace velmoran {

std::string MemoBytes(const QPlainTextEdit* memo)
{
    // The raw text keeps every character as typed (the plain-text view would turn no-break spaces
    // into spaces); only the document's paragraph and line separators become CR LF.
    QString text = memo->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
    text.replace(QChar::LineSeparator, QStringLiteral("\r\n"));
    return text.toStdString();
}

void SetMemoBytes(QPlainTextEdit* memo, std::string_view bytes)
{
    QString text = QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    memo->setPlainText(text);
}

} // namespace velmoran
