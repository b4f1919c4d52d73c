#pragma once
// CReportPageSet: a report part of whole pages, each with a title and sections; a section has a
// title, data tables (CDataTable) and may have a picture file. CReportPage is one page.
#include "QMTData/DataTable.h"
#include "QMTData/ReportObject.h"

#include <QTextStream>

#include <vector>

class CReportPage
{
public:
    struct Section
    {
        QString title;
        std::vector<CDataTable> tables;
        QString bitmapFile; // empty: no picture
    };

    explicit CReportPage(const QString& title = {}) : m_title(title) {}

    const QString& pageTitle() const { return m_title; }
    int sections() const { return int(m_sections.size()); }
    const QString& sectionTitle(int s) const { return m_sections[std::size_t(s)].title; }
    int sectionDataTables(int s) const { return int(m_sections[std::size_t(s)].tables.size()); }
    const CDataTable* sectionDataTable(int s, int i) const;
    bool sectionHasGraphics(int s) const { return !m_sections[std::size_t(s)].bitmapFile.isEmpty(); }
    const QString& sectionBitmapFile(int s) const { return m_sections[std::size_t(s)].bitmapFile; }
    void addSection(const Section& section) { m_sections.push_back(section); }

private:
    QString m_title;
    std::vector<Section> m_sections;
};

class CReportPageSet : public CReportObject
{
public:
    // Code 0: the member results pages, one page per member the report covers (its element option
    // for members), with a section per result case it covers: the forces at the member's ends and
    // their extremes along it. create() builds them from the project; a page set given its pages
    // with addPage keeps them.
    enum : int { kMemberResults = 0 };

    explicit CReportPageSet(int code = 0, const QString& name = {}) : CReportObject(code, name) {}

    ETReportPart part() const override { return rpPageSet; }
    std::unique_ptr<CReportObject> clone() const override { return std::make_unique<CReportPageSet>(*this); }
    // A page set is made with its pages; it has something to show when it holds any.
    bool create(const CReport& report) override;
    QString text() const override;

    int pages() const { return int(m_pages.size()); }
    const CReportPage* page(int p) const { return p >= 0 && p < pages() ? &m_pages[std::size_t(p)] : nullptr; }
    void addPage(const CReportPage& page)
    {
        m_pages.push_back(page);
        m_built = false;
    }
    bool hasGraphics() const;
    // Its tables for a spreadsheet: titles and cells separated by tabs, a line per row, a blank line
    // after each table; withTitles writes the page and section titles too.
    void writeTabDelimited(QTextStream& out, bool withTitles) const;
    void writeDelimited(QTextStream& out, bool withTitles, const SDelimited& form) const;

private:
    void buildMemberResults(const CReport& report);

    std::vector<CReportPage> m_pages;
    // Whether the pages were built from the project (and are built again at each create).
    bool m_built = true;
};
