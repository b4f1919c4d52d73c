#pragma once
// CDataTable: a small table of texts that a page set or a design check shows: header rows then
// body rows, cells that may span columns and be marked extreme, each column's share of the width,
// which columns are right-justified, and the widest text (characters) that sets two tables'
// widths side by side. Rows and columns count from 0.
#include <QString>
#include <QTextStream>

#include <functional>
#include <vector>

// How a delimited text file writes its lines: the separator between fields, what a field's text
// becomes (quoted where the format needs it) and the line end.
struct SDelimited
{
    QChar separator = QLatin1Char('\t');
    std::function<QString(const QString&)> field = [](const QString& text) { return text; };
    QString lineEnd = QStringLiteral("\n");
};

struct CDataTableCell
{
    QString text;
    bool isHeader = false;
    bool isExtreme = false;
    int columnSpan = 1;
};

class CDataTable
{
public:
    CDataTable(int columns = 1, int headerRows = 0) : m_columns(columns < 1 ? 1 : columns), m_headerRows(headerRows) {}

    int columns() const { return m_columns; }
    int rows() const { return int(m_rows.size()); }
    int headerRows() const { return m_headerRows; }
    bool hasTitle() const { return !m_title.isEmpty(); }
    const QString& title() const { return m_title; }
    void setTitle(const QString& title) { m_title = title; }

    // Adds a row of cells (a cell spanning s columns stands for s of them); header rows are the
    // first headerRows rows.
    void addRow(const std::vector<CDataTableCell>& cells);
    // The cell at (row, column); a column inside a span gives the spanning cell.
    const CDataTableCell& cell(int row, int column) const;

    double columnProportion(int column) const;
    void setColumnProportions(const std::vector<double>& proportions) { m_proportions = proportions; }
    bool isRightJustified(int column) const;
    void setRightJustified(int column, bool right);
    // The widest text of the table in characters (a spanning cell's over its columns).
    int maxWidth() const;
    // For a spreadsheet: the title (withTitle) and each row on a line, cells separated by tabs,
    // then an empty line.
    void writeTabDelimited(QTextStream& out, bool withTitle) const;
    // The same in another delimited form (comma-separated values: quoted fields, CR LF).
    void writeDelimited(QTextStream& out, bool withTitle, const SDelimited& form) const;

private:
    int m_columns;
    int m_headerRows;
    QString m_title;
    std::vector<std::vector<CDataTableCell>> m_rows; // one cell per column (spans repeated)
    std::vector<double> m_proportions;
    std::vector<bool> m_right;
};
