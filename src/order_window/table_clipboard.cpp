/*
 * Turns blocks of cells into clipboard text and back. TabSeparated and ReadTabSeparated share one
 * quoting rule, so a cell with a tab or a line break in it survives the round trip; HtmlTable
 * writes the same cells as a table whose number cells carry their value beside the shown text.
 */
#include "order_window/table_clipboard.h"

namespace truba::order_window {

namespace {

QString Quoted(const QString &cell)
{
    // A quote further inside needs no quoting, as the reader takes a quote for an opening one only
    // at a cell's start: 5" stays as it is, while "a becomes """a".
    if (!cell.contains(QLatin1Char('\t')) && !cell.contains(QLatin1Char('\n')) && !cell.contains(QLatin1Char('\r')) &&
        !cell.startsWith(QLatin1Char('"')))
        return cell;
    QString quoted = cell;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

}  // namespace

QString TabSeparated(const CellRows &rows)
{
    QString text;
    for (const std::vector<QString> &row : rows) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (i > 0)
                text += QLatin1Char('\t');
            text += Quoted(row[i]);
        }
        text += QLatin1Char('\n');
    }
    return text;
}

QString HtmlTable(const CellRows &rows, const std::vector<bool> &numbers, const QString &decimalSeparator)
{
    QString html = QStringLiteral(
        "<html xmlns:x=\"urn:schemas-microsoft-com:office:excel\"><head><meta charset=\"utf-8\"></head><body><table>");
    for (const std::vector<QString> &row : rows) {
        html += QStringLiteral("<tr>");
        for (std::size_t i = 0; i < row.size(); ++i) {
            const QString shown = row[i].toHtmlEscaped();
            // Columns past the end of `numbers` count as text, and an empty cell gets no number
            // value.
            if (i < numbers.size() && numbers[i] && !row[i].isEmpty()) {
                // Excel's value is written with a point; Calc's own copy writes
                // its value as shown, in the Russian locale (1049) it names.
                const QString value = QString(row[i]).replace(decimalSeparator, QStringLiteral("."));
                html += QStringLiteral("<td x:num=\"%1\" sdval=\"%2\" sdnum=\"1049;\">%2</td>").arg(value, shown);
            } else {
                html += QStringLiteral("<td>") + shown + QStringLiteral("</td>");
            }
        }
        html += QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</table></body></html>");
}

CellRows ReadTabSeparated(const QString &text)
{
    CellRows rows;
    std::vector<QString> row;
    QString cell;
    bool quoted = false;      // inside a quoted cell
    bool cellStart = true;    // nothing of the cell read yet
    bool rowStarted = false;  // a cell of the row was read or begun
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            // Must be tested before the single quote, or the first of a doubled pair would end the
            // cell.
            if (c == QLatin1Char('"') && i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
                cell += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
                cell += c;
            }
            continue;
        }
        if (c == QLatin1Char('"') && cellStart) {
            quoted = true;
            cellStart = false;
            rowStarted = true;
        } else if (c == QLatin1Char('\t')) {
            row.push_back(cell);
            cell.clear();
            cellStart = true;
            rowStarted = true;
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            // CR and LF together are one line end; taken apart they would add an empty row.
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
                ++i;
            row.push_back(cell);
            rows.push_back(std::move(row));
            // Makes the moved-from row definitely empty for reuse.
            row.clear();
            cell.clear();
            cellStart = true;
            rowStarted = false;
        } else {
            cell += c;
            cellStart = false;
            rowStarted = true;
        }
    }
    // Takes a last row that has no line end. "a\tb\n" gives one row and no empty one after it;
    // "a\t" gives the cells "a" and "", as the tab has begun a second cell.
    if (rowStarted) {
        row.push_back(cell);
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace truba::order_window
