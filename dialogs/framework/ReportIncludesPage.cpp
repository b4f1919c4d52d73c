/*
 * Lets the user assemble a report from two lists, the items on offer and the items reported. Each
 * list entry carries a kind, a code and the address of the report part it stands for, or zero if
 * no part exists yet. The buttons change just the reported list; the report itself changes in
 * applyList, which runs when the page is left or Next is pressed. applyList reuses the parts that
 * are still listed, creates the new ones and deletes the rest. Each activation refills the
 * reported list from the report, so edits must have been applied before that.
 */
#include "dialogs/framework/ReportIncludesPage.h"

#include "BVUser/Controller.h"
#include "QMTData/Report.h"
#include "QMTData/ReportDesign.h"
#include "QMTData/ReportPageSet.h"
#include "QMTData/ReportSummary.h"
#include "QMTData/ReportTable.h"
#include "dialogs/framework/ReportApplicability.h"
#include "dialogs/framework/ReportPageLists.h"
#include "toolkit/PropertySheet.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include <algorithm>

using namespace ReportPageLists;

namespace {

// roleObject holds the part's address as an integer. The entry does not own the part.
enum Role : int { roleKind = Qt::UserRole, roleCode, roleObject };

// The choice of "Show all available items", kept while the library is loaded.
bool g_showAll = false;

// Parts left out of the list unless "Show all available items" is on.
constexpr int kRareSummaries[] = {2, 3, 6, 7, 8, 9, 11, 13, 14, 15, 17, 18};
// Being listed here hides a table even when it applies to the project.
constexpr int kRareTables[] = {5, 6, 16, 26, 28, 29, 37, 38, 39, 41, 42, 43, 44, 45, 49, 54, 57, 60, 62, 67};

// The array size is deduced, so codes can be added to the lists above without keeping a count.
template <std::size_t N>
bool among(const int (&codes)[N], int code)
{
    return std::find(std::begin(codes), std::end(codes), code) != std::end(codes);
}

// Creates the part for an entry that has no object yet. Kinds other than table, summary and design
// fall through to a page set, so a new kind needs its own case here.
std::unique_ptr<CReportObject> newPart(int kind, int code)
{
    switch (kind) {
    case rpTable: {
        auto table = std::make_unique<CReportTable>(code);
        // applyList adds the part to the report as it comes from here, so a new table must already
        // have its columns and the report defaults.
        table->ensureColumns();
        table->takeReportDefaults();
        return table;
    }
    case rpSummary:
        return std::make_unique<CReportSummary>(code);
    case rpDesign:
        return std::make_unique<CReportDesign>(code, DesignName(code));
    default:
        return std::make_unique<CReportPageSet>(code, PageSetName(code));
    }
}

} // namespace

// Pairs of a control ID and a number, closed by a pair of zeros; a new control needs both values.
const int TReportIncludesPage::smHelpContext[] = {
    IDC_AVAILABLE, 0, IDC_IN, 0, IDC_OUT, 0, IDC_REPORTED, 0, IDC_UP, 0, IDC_DOWN, 0, IDC_SHOW_ALL, 0, 0, 0};

TReportIncludesPage::TReportIncludesPage(CReport& report, bool wizard)
    : CBVPropertyPage(IDD, QStringLiteral("Add/Remove Report Items"), smHelpContext, "report;items"), m_report(report),
      m_wizard(wizard), m_showAll(g_showAll)
{
    auto* top = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    m_available = makeList(*this, IDC_AVAILABLE);
    left->addWidget(labelFor(*this, QStringLiteral("&Available items:"), m_available));
    // Sorted by text, so the order in which fillAvailable adds entries does not show. The reported
    // list is left unsorted because its row order becomes the order of the report.
    m_available->setSortingEnabled(true);
    m_available->setMinimumWidth(220);
    left->addWidget(m_available, 1);
    auto* showAll = new QCheckBox(QStringLiteral("Show all available items"), this);
    SetDlgCtrlID(showAll, IDC_SHOW_ALL);
    left->addWidget(showAll);
    top->addLayout(left, 1);

    auto* middle = new QVBoxLayout;
    middle->addStretch();
    ReportPageLists::placeButton(*this, middle, QStringLiteral("&In"), IDC_IN);
    ReportPageLists::placeButton(*this, middle, QStringLiteral("&Out"), IDC_OUT);
    middle->addStretch();
    top->addLayout(middle);

    auto* right = new QVBoxLayout;
    m_reported = makeList(*this, IDC_REPORTED);
    right->addWidget(labelFor(*this, QStringLiteral("&Reported items:"), m_reported));
    m_reported->setMinimumWidth(220);
    right->addWidget(m_reported, 1);
    auto* moves = new QHBoxLayout;
    ReportPageLists::placeButton(*this, moves, QStringLiteral("&Up"), IDC_UP);
    ReportPageLists::placeButton(*this, moves, QStringLiteral("&Down"), IDC_DOWN);
    right->addLayout(moves);
    top->addLayout(right, 1);

    mapCommand(IDC_IN, [this] { onIn(); });
    mapCommand(IDC_OUT, [this] { onOut(); });
    // Moves rows in the list alone; the report takes over the new order in applyList.
    mapCommand(IDC_UP, [this] {
        moveSelected(m_reported, -1);
        updateButtons();
    });
    mapCommand(IDC_DOWN, [this] {
        moveSelected(m_reported, +1);
        updateButtons();
    });
    mapCommand(IDC_SHOW_ALL, [this] {
        m_showAll = IsDlgButtonChecked(IDC_SHOW_ALL) == BST_CHECKED;
        fillAvailable();
    });
    connect(m_available, &QListWidget::itemSelectionChanged, this, [this] { updateButtons(); });
    connect(m_reported, &QListWidget::itemSelectionChanged, this, [this] { updateButtons(); });
}

TReportIncludesPage::~TReportIncludesPage()
{
    // Runs however the dialog ended, so the choice is remembered even after Cancel.
    g_showAll = m_showAll;
}

// The entry has no parent yet; the list that it is added to takes ownership.
QListWidgetItem* TReportIncludesPage::makeEntry(int kind, int code, CReportObject* object, const QString& text) const
{
    auto* item = new QListWidgetItem(text);
    item->setData(roleKind, kind);
    item->setData(roleCode, code);
    item->setData(roleObject, QVariant::fromValue(reinterpret_cast<quintptr>(object)));
    return item;
}

BOOL TReportIncludesPage::OnInitDialog()
{
    CBVPropertyPage::OnInitDialog();
    // fillAvailable reads m_showAll and not the check box, so the two have to be brought into line
    // here. The reported list is left to OnSetActive.
    CheckDlgButton(IDC_SHOW_ALL, m_showAll ? BST_CHECKED : BST_UNCHECKED);
    fillAvailable();
    return TRUE;
}

void TReportIncludesPage::fillAvailable()
{
    m_available->clear();
    // Codes without a name are skipped. Code 2 is in kRareSummaries, so it appears only with the
    // box ticked, and even then only if the project needs it.
    for (int code = 0; code <= 18; ++code)
        if (!SummaryName(code).isEmpty() && IsReportSummaryNeeded(code) && (m_showAll || !among(kRareSummaries, code)))
            m_available->addItem(makeEntry(rpSummary, code, nullptr, SummaryName(code)));
    for (int code = 0; code < tbTableCount; ++code)
        if (IsReportTableNeeded(code) && (m_showAll || !among(kRareTables, code)))
            m_available->addItem(makeEntry(rpTable, code, nullptr, TableName(code)));
    // For design blocks, and for the page set below, the ticked box overrides the applicability
    // test; for summaries and tables it only lifts the rare-item filter. Without the design
    // software no design block is offered at all.
    if (theController.designSoftwareIsPresent())
        for (int code = 0; code <= 5; ++code)
            if (m_showAll || IsReportDesignNeeded(code))
                m_available->addItem(makeEntry(rpDesign, code, nullptr, DesignName(code)));
    if (m_showAll || IsPageSetNeeded(0))
        m_available->addItem(makeEntry(rpPageSet, 0, nullptr, PageSetName(0)));
    updateButtons();
}

// Entries point at the report's live parts, so the list is rebuilt whenever the page becomes
// active.
void TReportIncludesPage::fillReported()
{
    m_reported->clear();
    for (int i = 0; i < m_report.objects(); ++i) {
        CReportObject* object = m_report.object(i);
        const int code = object->code();
        m_reported->addItem(makeEntry(object->part(), code, object, object->name()));
    }
}

BOOL TReportIncludesPage::OnSetActive()
{
    // Starts with Next off. This has to come before updateButtons, which turns Next on if the list
    // has entries.
    if (m_wizard)
        GetSheet()->SetWizardButtons(PSWIZB_BACK);
    fillReported();
    updateButtons();
    return CBVPropertyPage::OnSetActive();
}

void TReportIncludesPage::updateButtons()
{
    EnableDlgItem(IDC_IN, !m_available->selectedItems().isEmpty());
    EnableDlgItem(IDC_OUT, !m_reported->selectedItems().isEmpty());
    EnableDlgItem(IDC_UP, canMoveUp(m_reported));
    EnableDlgItem(IDC_DOWN, canMoveDown(m_reported));
    // Next is only ever turned on here, not off again when the list is emptied; OnWizardNext turns
    // an empty report away. The sheet is tested because list signals and fillAvailable also lead
    // here.
    if (m_wizard && GetSheet() && m_reported->count() > 0)
        GetSheet()->SetWizardButtons(PSWIZB_NEXT);
}

// Copies the selected entries and leaves them on offer, so an item can be added more than once,
// each time as a part of its own. The null object tells applyList to create that part.
void TReportIncludesPage::onIn()
{
    for (int r = 0; r < m_available->count(); ++r) {
        const QListWidgetItem* from = m_available->item(r);
        if (from->isSelected())
            m_reported->addItem(
                makeEntry(from->data(roleKind).toInt(), from->data(roleCode).toInt(), nullptr, from->text()));
    }
    m_available->clearSelection();
    updateButtons();
}

void TReportIncludesPage::onOut()
{
    const std::vector<int> rows = selectedRows(m_reported);
    // Goes through the rows backwards so that the remaining numbers stay right: with rows 1 and 3,
    // taking row 1 first would turn row 3 into row 2.
    for (auto r = rows.rbegin(); r != rows.rend(); ++r) {
        // takeItem hands over ownership, so the entry is deleted here, while its part stays in the
        // report until applyList.
        std::unique_ptr<QListWidgetItem> item(m_reported->takeItem(*r));
        if (auto* object = reinterpret_cast<CReportObject*>(item->data(roleObject).value<quintptr>()))
            m_takenOut.push_back(object);
    }
    updateButtons();
}

void TReportIncludesPage::applyList()
{
    // Remembered by address, since positions change below. The address stays good until the end
    // even if the part was taken out, because parts frees its contents only on return.
    const CReportObject* current = m_report.object(m_report.currentObject());
    // Take every part out of the report, then put back the listed ones in list order.
    std::vector<std::unique_ptr<CReportObject>> parts;
    while (m_report.objects() > 0)
        parts.push_back(m_report.takeObject(0));
    for (int r = 0; r < m_reported->count(); ++r) {
        QListWidgetItem* item = m_reported->item(r);
        auto* object = reinterpret_cast<CReportObject*>(item->data(roleObject).value<quintptr>());
        std::unique_ptr<CReportObject> part;
        // The stored address is only compared, not followed, so one that matches no part is
        // harmless and leads to a new part. A part already moved out leaves a null behind and
        // cannot be matched twice.
        if (object) {
            const auto it =
                std::find_if(parts.begin(), parts.end(), [object](const auto& p) { return p.get() == object; });
            if (it != parts.end())
                part = std::move(*it);
        }
        if (!part)
            part = newPart(item->data(roleKind).toInt(), item->data(roleCode).toInt());
        // Recorded before the move below, which empties part. With the address in the entry, a
        // second applyList finds this part again and keeps its settings instead of creating
        // another.
        item->setData(roleObject, QVariant::fromValue(reinterpret_cast<quintptr>(part.get())));
        m_report.addObject(std::move(part), -1);
    }
    // What is left over was taken out: deleted with parts.
    m_takenOut.clear();
    m_report.setCurrentObject(current);
}

// Accepts an empty list, unlike OnWizardNext, so an edited report may end up without parts.
BOOL TReportIncludesPage::OnKillActive()
{
    applyList();
    return CBVPropertyPage::OnKillActive();
}

LRESULT TReportIncludesPage::OnWizardBack()
{
    // Keeps the wizard where it is, as this is its first step.
    return -1;
}

LRESULT TReportIncludesPage::OnWizardNext()
{
    // Applied first because the test below counts the report's parts and not the list's rows.
    applyList();
    if (m_report.objects() == 0) {
        warn(QStringLiteral("Please include at least one item in your report, or choose Cancel to abort."));
        return -1;
    }
    return 0;
}
