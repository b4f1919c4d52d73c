/*
 * Ties the check boxes, type buttons and section count straight to one table, m_table, with no
 * working copy and no apply step. The constructor fixes that table, or chooseTable takes it from
 * the list row selected; loadControls then copies the table's settings into the controls. The
 * click handlers write an option back at once, while the section count passes through
 * storeSections when its edit finishes and again when the page is left. List entries hold plain
 * table addresses, so OnSetActive rebuilds the list each time the page comes up.
 */
#include "dialogs/framework/ReportTableOptionsPage.h"

#include "QMTCore/gui/UnitsEditCtrl.h"
#include "QMTData/Report.h"
#include "QMTData/ReportTable.h"
#include "QMTData/Structure.h"
#include "dialogs/framework/ReportPageLists.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Both ends are allowed. The edit receives this range in OnInitDialog, and storeSections tests it
// again before it writes.
constexpr int kMinSections = 3;
constexpr int kMaxSections = 201;
// Design group forces carry their own sections.
constexpr int kDesignGroupForces = 65;

} // namespace

const int TReportTableOptionsPage::smHelpContext[] = {IDC_TABLES,
                                                      0,
                                                      IDC_DETAILED,
                                                      0,
                                                      IDC_EXTREMES,
                                                      0,
                                                      IDC_MID_PLANE,
                                                      0,
                                                      IDC_TOP_FACE,
                                                      0,
                                                      IDC_BOTTOM_FACE,
                                                      0,
                                                      IDC_SECTIONS,
                                                      0,
                                                      0,
                                                      0};

// A table passed in stays the page's table for good. With null, m_table is null until OnSetActive
// fills the list, which is why the handlers test it before they write.
TReportTableOptionsPage::TReportTableOptionsPage(CReport& report, bool findTool, CReportTable* table)
    : CBVPropertyPage(IDD, QStringLiteral("Result Table Options"), smHelpContext, "report;table options"),
      m_report(report), m_table(table), m_single(table != nullptr), m_findTool(findTool)
{
    // Start value that OnInitDialog puts in the edit; without a table it stays at 10. loadControls
    // replaces it with the count of the table shown.
    if (table)
        m_sections = table->hasCableResults() ? table->cableOffsets() : table->memberOffsets();
    auto* top = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    m_tables = new QListWidget(this);
    left->addWidget(ReportPageLists::labelFor(*this, QStringLiteral("&Select result table to edit:"), m_tables));
    SetDlgCtrlID(m_tables, IDC_TABLES);
    left->addWidget(m_tables, 1);
    top->addLayout(left, 1);

    auto* right = new QVBoxLayout;
    auto* type = new QGroupBox(QStringLiteral("Result Table Type:"), this);
    auto* typeLayout = new QVBoxLayout(type);
    // The ids of these buttons must stay consecutive, because CheckRadioButton in loadControls
    // takes the group as a range from the first id to the last.
    const struct
    {
        int id;
        const char* text;
    } radios[] = {{IDC_DETAILED, "&Detailed table of all results"},
                  {IDC_EXTREMES, "&Extreme column results only"},
                  {IDC_EVERY_OFFSET, "&Member extremes at every offset"}};
    for (const auto& r : radios) {
        auto* radio = new QRadioButton(QString::fromLatin1(r.text), type);
        SetDlgCtrlID(radio, r.id);
        typeLayout->addWidget(radio);
    }
    right->addWidget(type);
    auto* stress = new QGroupBox(QStringLiteral("Plate Stress Options:"), this);
    auto* stressLayout = new QVBoxLayout(stress);
    const struct
    {
        int id;
        const char* text;
    } boxes[] = {{IDC_MID_PLANE, "M&id-plane (membrane) stresses"},
                 {IDC_TOP_FACE, "&Top face (combined) stresses"},
                 {IDC_BOTTOM_FACE, "&Bottom face (combined) stresses"}};
    // s is the surface index the table uses: 0 mid-plane, 1 top, 2 bottom; the ids in loadControls
    // follow the same order. The handler captures s and the id by value, since the loop and the
    // boxes array are gone when it runs.
    for (int s = 0; s < 3; ++s) {
        auto* box = new QCheckBox(QString::fromLatin1(boxes[s].text), stress);
        SetDlgCtrlID(box, boxes[s].id);
        stressLayout->addWidget(box);
        mapCommand(UINT(boxes[s].id), [this, s, id = boxes[s].id] {
            if (m_table)
                m_table->setPlanarStress(s, IsDlgButtonChecked(id) == BST_CHECKED);
        });
    }
    right->addWidget(stress);
    auto* sectionsRow = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("&Number of member result sections:"), this);
    SetDlgCtrlID(label, IDC_SECTIONS_LABEL);
    m_sectionsEdit = new CUnitsEditCtrl(1, this);
    m_sectionsEdit->setMaximumWidth(70);
    label->setBuddy(m_sectionsEdit);
    sectionsRow->addWidget(label);
    sectionsRow->addWidget(m_sectionsEdit);
    right->addLayout(sectionsRow);
    auto* note = new QLabel(QStringLiteral("(Does not affect envelope results!)"), this);
    SetDlgCtrlID(note, IDC_SECTIONS_NOTE);
    right->addWidget(note);
    right->addStretch(1);
    top->addLayout(right, 1);
    m_sectionsEdit->SetupControl(IDC_SECTIONS, this, unNumber);
    m_sectionsEdit->show();
    SetDlgCtrlID(m_sectionsEdit, IDC_SECTIONS);

    mapCommand(IDC_DETAILED, [this] {
        if (m_table)
            m_table->setOption(0);
    });
    mapCommand(IDC_EXTREMES, [this] {
        if (m_table)
            m_table->setOption(1);
    });
    // Also fires when code changes the current row, so the places that fill the list block its
    // signals first.
    connect(m_tables, &QListWidget::currentRowChanged, this, [this] { chooseTable(); });
    // Comes on Enter or when the edit loses the focus. A click on another table takes the focus
    // away first, so the count reaches the table it was typed for before m_table changes.
    connect(m_sectionsEdit, &QLineEdit::editingFinished, this, [this] { storeSections(true); });
}

BOOL TReportTableOptionsPage::OnInitDialog()
{
    CBVPropertyPage::OnInitDialog();
    setWindowTitle(m_single ? QStringLiteral("Result Options") : QStringLiteral("Select Result Table Options"));
    m_sectionsEdit->ChangeRange(kMinSections, kMaxSections);
    m_sectionsEdit->SetValue(m_sections);
    ShowDlgItem(IDC_EVERY_OFFSET, FALSE);
    // The section controls appear if at least one result table other than design group forces
    // exists. A single given table is tested by itself too, so it counts even when it is not among
    // the report's objects.
    bool sections = false;
    for (int i = 0; i < m_report.objects(); ++i)
        if (const auto* t = dynamic_cast<const CReportTable*>(m_report.object(i));
            t && t->hasResults() && t->code() != kDesignGroupForces)
            sections = true;
    if (m_single && m_table->hasResults() && m_table->code() != kDesignGroupForces)
        sections = true;
    ShowDlgItem(IDC_SECTIONS_LABEL, sections);
    ShowDlgItem(IDC_SECTIONS, sections);
    ShowDlgItem(IDC_SECTIONS_NOTE, sections);
    if (m_single) {
        // With signals off, setCurrentRow does not reach chooseTable, so loadControls is called
        // once by hand when the list is ready.
        const QSignalBlocker quiet(m_tables);
        new QListWidgetItem(m_table->name(), m_tables);
        m_tables->setCurrentRow(0);
        m_tables->setEnabled(false);
        loadControls();
    }
    return TRUE;
}

BOOL TReportTableOptionsPage::OnSetActive()
{
    if (!m_single) {
        // clear and the refill would otherwise run chooseTable on a half-built list. It runs once
        // at the end instead; an empty list has row -1, no current item and therefore a null
        // m_table.
        const QSignalBlocker quiet(m_tables);
        m_tables->clear();
        for (int i = 0; i < m_report.objects(); ++i)
            if (auto* t = dynamic_cast<CReportTable*>(m_report.object(i)); t && t->hasResults()) {
                auto* item = new QListWidgetItem(t->name(), m_tables);
                // The address is kept as an integer and cast back in chooseTable. The entry does
                // not own the table and must not outlive it.
                item->setData(Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(t)));
            }
        m_tables->setCurrentRow(m_tables->count() > 0 ? 0 : -1);
        chooseTable();
    }
    return CBVPropertyPage::OnSetActive();
}

void TReportTableOptionsPage::chooseTable()
{
    // The entry made for a single table carries no address; reading it here would lose m_table.
    if (!m_single) {
        const QListWidgetItem* item = m_tables->currentItem();
        m_table = item ? reinterpret_cast<CReportTable*>(item->data(Qt::UserRole).value<quintptr>()) : nullptr;
    }
    loadControls();
}

void TReportTableOptionsPage::loadControls()
{
    if (!m_table) {
        EnableDlgItem(IDC_DETAILED, FALSE);
        EnableDlgItem(IDC_EXTREMES, FALSE);
        return;
    }
    EnableDlgItem(IDC_DETAILED, !m_findTool);
    EnableDlgItem(IDC_EXTREMES, !m_findTool);
    // Any option other than 1 shows as the detailed table.
    CheckRadioButton(IDC_DETAILED, IDC_EVERY_OFFSET, m_table->option() == 1 ? IDC_EXTREMES : IDC_DETAILED);

    const int ids[3] = {IDC_MID_PLANE, IDC_TOP_FACE, IDC_BOTTOM_FACE};
    if (m_table->hasPlanarStressResults()) {
        EnableDlgItem(IDC_MID_PLANE, TRUE);
        // If the structure's plates cannot bend, only the mid-plane stress is offered and it is
        // switched on in the table itself, so merely showing a table can change it. Flags of off,
        // on, on become on, on, on, while only the mid-plane box is checked.
        const bool bends = theStructure.canPlanarsBend();
        if (!bends)
            m_table->setPlanarStress(0, true);
        for (int s = 0; s < 3; ++s) {
            const bool shown = s == 0 || bends;
            EnableDlgItem(ids[s], shown);
            CheckDlgButton(ids[s], shown && m_table->planarStress(s) ? BST_CHECKED : BST_UNCHECKED);
        }
    } else {
        for (int id : ids) {
            CheckDlgButton(id, BST_UNCHECKED);
            EnableDlgItem(id, FALSE);
        }
    }

    // Member results win if a table has both kinds; storeSections tests in the same order, so the
    // count is read from and written to the same place. A table with neither leaves the old number
    // in the greyed edit.
    const bool member = m_table->hasMemberResults(), cable = !member && m_table->hasCableResults();
    if (member || cable) {
        m_sectionsEdit->SetValue(member ? m_table->memberOffsets() : m_table->cableOffsets());
        SetDlgItemText(IDC_SECTIONS_LABEL,
                       member ? QStringLiteral("&Number of member result sections:")
                              : QStringLiteral("&Number of cable result sections:"));
    }
    EnableDlgItem(IDC_SECTIONS_LABEL, member || cable);
    EnableDlgItem(IDC_SECTIONS, member || cable);
}

void TReportTableOptionsPage::storeSections(bool report)
{
    // A number outside the range changes nothing (the edit tells the user why).
    if (!m_table || !IsDlgItemEnabled(IDC_SECTIONS) || !m_sectionsEdit->HasValidData(nullptr, report))
        return;
    const double value = m_sectionsEdit->GetValue();
    // Fractions are refused, not rounded: 10.5 leaves the table as it was, while 3 and 201 are
    // stored.
    if (value != std::floor(value) || value < kMinSections || value > kMaxSections)
        return;
    m_sections = int(value);
    if (m_table->hasMemberResults())
        m_table->memberOffsets(m_sections);
    else if (m_table->hasCableResults())
        m_table->cableOffsets(m_sections);
}

BOOL TReportTableOptionsPage::OnKillActive()
{
    // Takes in a count still being typed. A refused one is dropped without a message and does not
    // hold the user on the page.
    storeSections(false);
    return CBVPropertyPage::OnKillActive();
}
