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
// Member and cable offsets: the number of evenly spaced places along a member (cable), its two
// ends included, at which result tables give rows (11: the ends and the tenth points); 1: the
// middle alone; 0: the result stations. Tables of other objects ignore them.
//
// Tables built so far (docs/report-tables.md gives their rows and default columns): the model
// tables 0, 6 and 7, the load tables 1, 9, 10, 28 and 75, the result tables 2, 3, 13, 16, 35, 69
// and 70, one row per valid result case (combinations included) and object, and the statics
// table 36. A table of any other code has no rows yet. Values are kept in internal units.
//
// Rows of results come result case by result case, each case's rows object by object; with "Show
// Results By Load Case" off in the report settings (CIni::report) they come object by object, each
// object's rows case by case. A first sort column sorts either order, ties keeping it.
#include "QMTCore/Units.h"
#include "QMTData/ReportObject.h"
#include "QMTData/TableColumn.h"
#include "toolkit/core/HugePages.h"

#include <QStringList>

#include <cstdint>
#include <functional>
#include <limits>
#include <unordered_map>
#include <vector>

class CData;
class CResultCase;
class CResultLayout;

class CReportTable : public CReportObject
{
public:
    using Column = CTableColumn;

    explicit CReportTable(int code, const QString& name = {});

    ETReportPart part() const override { return rpTable; }
    std::unique_ptr<CReportObject> clone() const override;
    bool create(const CReport& report) override;
    // The name, the heading line and the rows, columns separated by two blanks and padded to
    // their widths.
    QString text() const override;

    // --- columns
    void addColumn(int field);
    // Appends a column as it is (heading, sort and decimals included).
    void addColumn(const CTableColumn& column);
    // Removes column c (from 1); false out of range.
    bool removeColumn(int c);
    void removeAllColumns()
    {
        m_columns.clear();
        flush();
    }
    int columns() const { return int(m_columns.size()); }
    const Column& column(int c) const { return m_columns[std::size_t(c - 1)]; }
    Column& column(int c) { return m_columns[std::size_t(c - 1)]; }
    // The columns the user chose (the same as columns()).
    int includedColumns() const { return columns(); }
    const Column& includedColumn(int c) const { return column(c); }
    // The fields a table of this code can show, as columns with their standard headings, less
    // those already included; availableColumn from 1.
    int availableColumns() const;
    CTableColumn availableColumn(int c) const;
    // Every field a table of the code can show (empty for a table without rows yet).
    static std::vector<int> catalogueFields(int code);
    // Gives a table without columns its default ones.
    void ensureColumns();
    // Gives a table that is new to a report the settings' defaults (CIni::report): a table of
    // results lists only its extreme rows when "Extreme Result Tables Only" is on, and a table of
    // member results reports at "Member Output Sections" places along each member.
    void takeReportDefaults();
    int headingLines() const;
    // Widths so that the columns fill total characters in the proportion of their own widths.
    void SetColumnWidths(int total);

    // --- rows
    // Rows keep their values; a value's text is made when it is asked for (tables of results can
    // have millions of cells).
    int rows() const { return int(m_objects.size()); }
    // The cell's text: a name, or the value in the current unit style; empty when it has neither.
    QString cell(int row, int column) const;
    // The cell's value in internal units; NaN for a cell without one.
    double value(int row, int column) const { return m_values[at(row, column)]; }
    // The cell's own text when it has one (a name, a value shown its own way), else null.
    const QString* cellText(int row, int column) const;
    // For a value of an envelope's row: the name of the result case it came from (the cell's text
    // shows it after the value); else empty.
    QString governingCase(int row, int column) const;
    // The same as an index into the table's texts (-1: none); cells of many rows share a text (a
    // case name), so a writer can convert each text once.
    int cellTextIndex(int row, int column) const { return m_textIndex[at(row, column)]; }
    int texts() const { return int(m_texts.size()); }
    const QString& textAt(int index) const { return m_texts[std::size_t(index)]; }
    std::uint32_t rowDataObject(int row) const { return m_objects[std::size_t(row - 1)]; }
    // The model object a row stands for (a load's row: the node, member, plate, area or area side
    // it stands on), looked up by its identifier; null for a row of no object or of an object the
    // model no longer holds.
    CData* rowObject(int row) const;
    // Whether the row's object is selected.
    bool isRowSelected(int row) const;
    // Forgets the rows (they are built again by the next create).
    void flush();

    // --- sorting and offsets
    void setFirstSortColumn(int column);
    int firstSortColumn() const { return m_sortColumn; }
    // The direction of the first sort column (its column's sort); ascending without one.
    bool sortAscending() const;
    int memberOffsets() const { return m_memberOffsets; }
    void memberOffsets(int n) { m_memberOffsets = n < 0 ? 0 : n; }
    int cableOffsets() const { return m_cableOffsets; }
    void cableOffsets(int n) { m_cableOffsets = n < 0 ? 0 : n; }

    // Whether a table of the code applies to a structure type (the catalogue's structure types;
    // a type outside the known ones takes every table).
    static bool useTableForStructure(int code, int structureType);
    // Whether a table of the code shows design results (offered only with the design add-on).
    static bool tableNeedsDesign(int code);

    // --- what the report view shows
    // Which rows: 0 all, any other value only the extreme rows (1 also names that in the title).
    int option() const { return m_option; }
    void setOption(int option) { m_option = option; }
    // A table of analysis results (its rows come from result cases).
    bool hasResults() const;
    // Result tables of members, cables and plate stresses.
    bool hasMemberResults() const;
    bool hasCableResults() const;
    bool hasPlanarStressResults() const;
    // The plate stress surfaces reported: 0 mid-plane, 1 top face, 2 bottom face.
    bool planarStress(int surface) const { return surface >= 0 && surface < 3 && m_stresses[surface]; }
    void setPlanarStress(int surface, bool on)
    {
        if (surface >= 0 && surface < 3)
            m_stresses[surface] = on;
    }
    // Extremes: in every number column the largest and the smallest value are extreme fields; a
    // row that holds one is an extreme row (rows and columns from 1).
    bool isExtremeField(int row, int column) const;
    bool isExtreme(int row) const;
    // The rows of a number column's largest and smallest value (none for a text column or a
    // column of one value).
    std::vector<int> extremeRows(int column) const;
    // The share of the table's width that a column takes (its width over the sum of widths).
    double columnProportion(int column) const;
    bool isNumberColumn(int column) const;
    // A heading line's text of a column (lines from 1: the heading, then the unit).
    QString heading(int line, int column) const;

    // A cell as the rows are built: a text, or a value (NaN: none) whose text the column's unit
    // gives. A value of an envelope also names the result case it came from.
    struct Cell
    {
        QString text;
        double value = std::numeric_limits<double>::quiet_NaN();
        QString governing = QString();
    };

private:
    std::size_t at(int row, int column) const
    {
        return std::size_t(row - 1) * m_columns.size() + std::size_t(column - 1);
    }
    void addDefaultColumns();
    // The default columns of the model, load and result tables; false for another code.
    bool addModelDefaultColumns();
    // Adds a row for an object (0: a row of no object), unless the report being built leaves
    // the object out (showsObject).
    void addRow(std::uint32_t object, const std::function<Cell(int field)>& cellOf);
    // Whether the report being built shows the rows of an object by its option for the table's
    // kind: every object, the selected ones, or those whose names pass the report's name filter.
    // Loads go by the node, member or area side they stand on.
    bool showsObject(std::uint32_t object) const;
    void buildStatics();
    void buildModelRows();
    // The tables of springs, plates, cables, areas, rigid diaphragms and area sides, of their
    // loads and of the other member loads: their default columns (the catalogue's fields that the
    // structure allows) and rows.
    bool addObjectDefaultColumns();
    void buildObjectRows();
    // The result tables of node results, member internal forces and stresses, springs, cables and
    // plates: whether a code is one, and its rows of a result case.
    static bool isObjectResultTable(int code);
    void addObjectResultRows(const CResultCase& rc);
    // The rows of members at places along them, of plates at the corners that bear on the ground,
    // and of plates at their corners and centres.
    void addMemberPlaceRows(const CResultCase& rc);
    void addBearingRows(const CResultCase& rc);
    void addPlateResultRows(const CResultCase& rc);
    void buildResultRows();
    // The index of each member's name among the texts, made when first asked (-2: not yet).
    struct MemberTexts
    {
        const CResultLayout* layout = nullptr;
        std::vector<int> index;
    };
    int memberText(MemberTexts& texts, const CResultLayout& layout, int member);
    void addDeflectionRows(const CResultCase& rc, MemberTexts& memberTexts);
    void addMemberForceRows(const CResultCase& rc, MemberTexts& memberTexts);
    void addStoryRows(const CResultCase& rc);
    void sort();
    // Puts the rows of each object together, in the order in which the objects first come (the
    // rows of a story level together in the story tables); an object's rows keep their order.
    void groupRowsByObject();
    // Rows in the order given (old row numbers from 1).
    void reorder(const std::vector<int>& order);

    std::vector<Column> m_columns;
    // The index among m_texts of a governing case's name, each name added once.
    int governingText(const QString& name);
    std::unordered_map<QString, int> m_governingTexts;
    // The rows, row by row: each cell's value, the index of its own text in m_texts (-1: none;
    // -2 - k for a value of an envelope that came from the result case named by text k),
    // and each row's object (millions of rows for results along members: resize leaves new rows
    // to be filled).
    std::vector<double, CHugePageAllocator<double>> m_values;
    std::vector<int, CHugePageAllocator<int>> m_textIndex;
    std::vector<QString> m_texts;
    std::vector<std::uint32_t, CHugePageAllocator<std::uint32_t>> m_objects;
    void findExtremes() const;

    int m_option = 0;
    // Per number column the rows of its largest and smallest value (0: none), found when asked.
    mutable std::vector<std::pair<int, int>> m_extremes;
    mutable bool m_extremesFound = false;
    int m_sortColumn = -1;
    bool m_stresses[3] = {true, false, false};
    // The report whose rows create() is building (its case options choose the cases).
    const CReport* m_building = nullptr;
    int m_memberOffsets = 0;
    int m_cableOffsets = 0;
};

// Appends a new table of a code to a report, with the settings' defaults (takeReportDefaults);
// answers it.
CReportTable* AddNewTable(CReport& report, int code);

// Appends the three statics tables (kind 36) to a report: "Statics: Differences", "Statics:
// Forces" and "Statics: Moments", with the columns of the directions the structure allows.
void AddStaticsTables(CReport& report);
