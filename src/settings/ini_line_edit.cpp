/*
 * Splits the text into lines that keep their own ends, changes or inserts one line, and joins them
 * again. The first line matching the group header bounds the search, which runs to the next header
 * or the end of the text. Values are escaped for quotes and backslashes but not for line breaks,
 * so the caller must keep those out, as FolderMemory::Remember does.
 */
#include "ini_line_edit.h"

#include <QList>

namespace velmoran {
namespace {

QByteArray Quoted(const QString& value)
{
    QByteArray quoted = "\"";
    for (const char c : value.toUtf8()) {
        if (c == '"' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    return quoted + '"';
}

// The lines of the text, each with its own line end, so that joining them gives the text back.
QList<QByteArray> Lines(const QByteArray& text)
{
    QList<QByteArray> lines;
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = text.indexOf('\n', start);
        // One past the break, so the break stays with its line; a last line without one runs to
        // the end.
        end = end < 0 ? text.size() : end + 1;
        lines << text.mid(start, end - start);
        start = end;
    }
    return lines;
}

bool IsGroupHeader(const QByteArray& line) { return line.trimmed().startsWith('['); }

QByteArray KeyOf(const QByteArray& line)
{
    const qsizetype equals = line.indexOf('=');
    // A line without an equals sign gives an empty key, which matches no real one.
    return equals < 0 ? QByteArray() : line.left(equals).trimmed();
}

} // namespace

QByteArray WithIniValue(const QByteArray& text, const QString& group, const QString& key, const QString& value)
{
    const QByteArray eol = text.contains("\r\n") ? "\r\n" : "\n";
    const QByteArray header = '[' + group.toUtf8() + ']';
    const QByteArray entry = key.toUtf8() + '=' + Quoted(value);
    QList<QByteArray> lines = Lines(text);

    qsizetype group_line = -1;
    for (qsizetype i = 0; i < lines.size() && group_line < 0; ++i)
        if (lines[i].trimmed() == header)
            group_line = i;
    if (group_line < 0) {
        QByteArray result = text;
        if (!result.isEmpty() && !result.endsWith('\n'))
            result += eol;
        if (!result.isEmpty())
            result += eol;
        return result + header + eol + entry + eol;
    }

    qsizetype last_entry = group_line;
    for (qsizetype i = group_line + 1; i < lines.size() && !IsGroupHeader(lines[i]); ++i) {
        if (KeyOf(lines[i]) == key.toUtf8()) {
            const QByteArray& old = lines[i];
            // Taken from the replaced line, not from eol, so a file with mixed line ends, or none
            // on its last line, stays that way.
            const QByteArray old_eol = old.endsWith("\r\n") ? "\r\n" : old.endsWith('\n') ? "\n" : "";
            lines[i] = entry + old_eol;
            return lines.join();
        }
        // Blank lines don't move the insertion point: for [A], x=1, blank, [B] the new entry goes
        // right after x=1, and the blank line still separates the groups.
        if (!lines[i].trimmed().isEmpty())
            last_entry = i;
    }
    // Without this the new entry would run on in the same line as an unterminated last one.
    if (!lines[last_entry].endsWith('\n'))
        lines[last_entry] += eol;
    lines.insert(last_entry + 1, entry + eol);
    return lines.join();
}

} // namespace velmoran
