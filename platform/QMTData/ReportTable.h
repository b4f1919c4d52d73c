#pragma once
// CReportTable: a report part of rows and columns. Its code (ETTable) says what the rows are; its
// columns are fields (ETField), in order, each with two heading lines (the field's heading and its
// unit) and a width in characters. create() builds the rows from the open project: one cell text
// and one sort value per column, and the identifier of the object the row stands for (0: none).
//
// Sorting: setFirstSortColumn(c) sorts by column c (from 1; -1 none); choosing the same column
// again turns the direction round. Numbers sort by value, texts by text; rows that tie keep their
// order.
//
// Member and cable offsets: the number of places between the ends of a member (cable) at which
// result tables give rows; tables of other objects ignore them.
//
// Tables built so far (docs/report-tables.md gives their rows and default columns): the model
// tables 0, 6 and 7, the load tables 1, 9, 10, 28 and 75, the result tables 2, 3, 13, 16, 35, 69
// and 70, one row per valid result case (combinations included) and object, and the statics
// table 36. A table of any other code has no rows yet. Values are kept in internal units.
#include "QMTCore/Units.h"
#include "QMTData/ReportObject.h"

#include <QStringList>

#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

class CResultCase;

class CReportTable : public CReportObject
{
public:
    struct Column
    {
        int field = 0;
        QString heading1, heading2;
        int width = 0;
        int unit = 26; // ETUnit of the values (unNumber: plain numbers and texts)
    };

    explicit CReportTable(int code, const QString& name = {});

    ETReportPart part() const override { return rpTable; }
    std::unique_ptr<CReportObject> clone() const override;
    bool create(const CReport& report) override;
    // The name, the heading line and the rows, columns separated by two blanks and padded to
    // their widths.
    QString text() const override;

    // --- columns
    void addColumn(int field);
    void removeAllColumns() { m_columns.clear(); flush(); }
    int columns() const { return int(m_columns.size()); }
    const Column& column(int c) const { return m_columns[std::size_t(c - 1)]; }
    int headingLines() const;
    // Widths so that the columns fill total characters in the proportion of their own widths.
    void SetColumnWidths(int total);

    // --- rows
    int rows() const { return int(m_rows.size()); }
    const QString& cell(int row, int column) const { return m_rows[std::size_t(row - 1)].texts[std::size_t(column - 1)]; }
    double value(int row, int column) const { return m_rows[std::size_t(row - 1)].values[std::size_t(column - 1)]; }
    std::uint32_t rowDataObject(int row) const { return m_rows[std::size_t(row - 1)].object; }
    // Forgets the rows (they are built again by the next create).
    void flush() { m_rows.clear(); }

    // --- sorting and offsets
    void setFirstSortColumn(int column);
    int firstSortColumn() const { return m_sortColumn; }
    bool sortAscending() const { return m_ascending; }
    int memberOffsets() const { return m_memberOffsets; }
    void memberOffsets(int n) { m_memberOffsets = n < 0 ? 0 : n; }
    int cableOffsets() const { return m_cableOffsets; }
    void cableOffsets(int n) { m_cableOffsets = n < 0 ? 0 : n; }

    // Whether a table of the code applies to a structure type (statics: every type).
    static bool useTableForStructure(int code, int structureType);

private:
    struct Row
    {
        QStringList texts;
        std::vector<double> values;
        std::uint32_t object = 0;
    };
    // A cell: a text, or a value (NaN: none) whose text the column's unit gives.
    struct Cell
    {
        QString text;
        double value = std::numeric_limits<double>::quiet_NaN();
    };
    void addDefaultColumns();
    // The default columns of the model, load and result tables; false for another code.
    bool addModelDefaultColumns();
    void addRow(std::uint32_t object, const std::function<Cell(int field)>& cellOf);
    void buildStatics();
    void buildModelRows();
    void buildResultRows();
    void addDeflectionRows(const CResultCase& rc, int member, std::uint32_t id, const QString& name);
    void addStoryRows(const CResultCase& rc);
    void sort();

    std::vector<Column> m_columns;
    std::vector<Row> m_rows;
    int m_sortColumn = -1;
    bool m_ascending = true;
    int m_memberOffsets = 0;
    int m_cableOffsets = 0;
};

// Appends the three statics tables (kind 36) to a report: "Statics: Differences", "Statics:
// Forces" and "Statics: Moments", with the columns of the directions the structure allows.
void AddStaticsTables(CReport& report);
