#pragma once
// CReportDesign: a design block of a report: blocks of text, each with its report font
// (ETReportFont, 1 to 11) and whether it ends a line or a design group; per design group a
// picture file and check tables (CDataTable). The tool report kind (4) is filled from the report
// file a tool writes (readToolReport).
#include "QMTData/DataTable.h"
#include "QMTData/ReportObject.h"

#include <QStringList>
#include <QTextStream>

#include <vector>

class CReportDesign : public CReportObject
{
public:
    static constexpr int kToolReport = 4; // the design kind of a tool's report

    explicit CReportDesign(int code = 0, const QString& name = {}, int designKind = 0)
        : CReportObject(code, name), m_kind(designKind)
    {
    }

    ETReportPart part() const override { return rpDesign; }
    std::unique_ptr<CReportObject> clone() const override { return std::make_unique<CReportDesign>(*this); }
    // A tool's block is made from its report file (readToolReport) after the build; it has
    // something to show when it holds any blocks. The other kinds are written by a design module:
    // none comes with this program, so a block that nothing filled says so in its one block.
    bool create(const CReport&) override;
    // Whether the block holds only the note that no design module is installed.
    bool holdsModuleNote() const;
    QString text() const override;

    int designKind() const { return m_kind; }

    // What the design module writes into the block: 0 full details, 1 a summary, 2 the failures
    // only (DesignOptionName); and whether it echoes the design parameters it was given.
    int option() const { return m_option; }
    void setOption(int option) { m_option = option >= 0 && option <= 2 ? option : 0; }
    bool showParameters() const { return m_showParameters; }
    void setShowParameters(bool on) { m_showParameters = on; }

    // --- blocks (from 1)
    int blocks() const { return int(m_blocks.size()); }
    const QString& block(int b) const { return m_blocks[std::size_t(b - 1)].text; }
    int blockFont(int b) const { return m_blocks[std::size_t(b - 1)].font; }
    bool blockEndsLine(int b) const { return m_blocks[std::size_t(b - 1)].endsLine; }
    bool blockEndsDesignGroup(int b) const { return m_blocks[std::size_t(b - 1)].endsGroup; }
    // The cells of a block that is a row of a tool's table (without the blanks that align them);
    // empty for a block of plain text.
    const QStringList& blockCells(int b) const { return m_blocks[std::size_t(b - 1)].cells; }
    void addBlock(const QString& text, int font = 0, bool endsLine = true, bool endsGroup = false)
    {
        m_blocks.push_back({text, font, endsLine, endsGroup, {}});
    }
    void removeAllBlocks()
    {
        m_blocks.clear();
        m_groups.clear();
    }

    // --- design groups (from 1, counted by the blocks that end one)
    void addDesignGroup(const QString& bitmapFile, const std::vector<CDataTable>& checkTables,
                        const std::vector<CDataTable>& meshCheckTables = {});
    QString bitmapFileName(int g) const;
    bool hasCheckTables(int g) const;
    std::vector<const CDataTable*> checkTables(int g) const;
    bool hasDesignMeshCheckTables(int g) const;
    // Whether any design group of the block has check tables, or design-mesh check tables.
    bool hasCheckTables() const;
    bool hasDesignMeshCheckTables() const;
    std::vector<const CDataTable*> designMeshCheckTables(int g) const;

    // Reads a tool's report file: each line a block of its own in the normal font; a line
    // "Design Group: ..." ends the group before it. A line whose cells are separated by tabs is a
    // table row: it shows its cells as they stand (padded to line up), one blank between them, in
    // the fixed-pitch design font (11), and keeps them for the delimited files. False with the
    // reason when it cannot be read.
    bool readToolReport(const QString& path, QString* error = nullptr);
    // The check tables for a spreadsheet: cells separated by tabs, a line per row.
    void writeTabDelimited(QTextStream& out, bool withTitles) const;
    void writeDelimited(QTextStream& out, bool withTitles, const SDelimited& form) const;
    // The blocks as lines of delimited text: a table row's cells as fields of their own, a plain
    // block as one field.
    void writeBlocks(QTextStream& out, const SDelimited& form) const;

private:
    struct Block
    {
        QString text;
        int font;
        bool endsLine;
        bool endsGroup;
        QStringList cells;
    };
    struct Group
    {
        QString bitmap;
        std::vector<CDataTable> checks;
        std::vector<CDataTable> meshChecks;
    };
    const Group* group(int g) const
    {
        return g >= 1 && g <= int(m_groups.size()) ? &m_groups[std::size_t(g - 1)] : nullptr;
    }

    int m_kind;
    int m_option = 0;
    bool m_showParameters = false;
    std::vector<Block> m_blocks;
    std::vector<Group> m_groups;
};
