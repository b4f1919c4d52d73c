/*
 * Shows load cases as list rows and acts on the selected ones. A derived page calls setColumns
 * before the first rebuild; rebuild then asks rows() for the contents and stores the id of a case,
 * not its pointer, in its row. selectedCases goes back from those ids to the cases, and
 * deleteSelected works on what it returns. The settings at the top belong to the run of the
 * program, not to a page, so they outlive the dialog.
 */
#include "dialogs/loads/CaseListPage.h"

#include "QMTCore/gui/YesToAllMessage.h"
#include "QMTData/LoadCase.h"
#include "QMTData/Project.h"
#include "dialogs/framework/BVListCtrl.h"
#include "dialogs/framework/DialogController.h"
#include "dialogs/framework/GroupChange.h"

#include <QBoxLayout>
#include <QEvent>
#include <QFontMetrics>
#include <QPushButton>

#include <algorithm>

namespace LoadCaseManagerState {

namespace {
int sLastPage = 1;
bool sLarge = false;
bool sFirstRun = true;
bool sShowEmpty = false;
bool sWarnDelete = true;
} // namespace

int& lastPage()
{
    return sLastPage;
}
bool& largePages()
{
    return sLarge;
}
bool& firstRun()
{
    return sFirstRun;
}
bool& showEmpty()
{
    return sShowEmpty;
}
bool& warnDeleteAutomatic()
{
    return sWarnDelete;
}
CYesToAllMessage& showEmptyQuestion()
{
    static CYesToAllMessage question;
    return question;
}
// Repeats the initial values given at the top, so a changed default has to be changed in both
// places.
void reset()
{
    sLastPage = 1;
    sLarge = false;
    sFirstRun = true;
    sShowEmpty = false;
    sWarnDelete = true;
    showEmptyQuestion().reset();
}

} // namespace LoadCaseManagerState

QString CaseIndexText(const CLoadCase* lc)
{
    // Two digits are the least, not the most: position 7 gives "07" and position 123 gives "123".
    return QString::asprintf("%02d", theProject.reportLCIndex(lc));
}

CCaseListPage::CCaseListPage(UINT nIDTemplate, const QString& caption, const int* helpContext, const char* keywords,
                             int index, int listId, int modifyId, int deleteId)
    : CBVPropertyPage(nIDTemplate, caption, helpContext, keywords), m_index(index), m_modifyId(modifyId),
      m_deleteId(deleteId), m_list(new CBVListCtrl(this))
{
    SetDlgCtrlID(m_list, listId);
    // The first argument takes a style away and the second adds some: several rows can be
    // selected, and the selection stays visible while a button has the focus.
    m_list->ModifyStyle(LVS_SINGLESEL, LVS_SHOWSELALWAYS | LVS_REPORT);
    m_list->SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES | LVS_EX_FLATSB);
    connect(m_list, &CListCtrl::itemChanged, this, [this] { selectionChanged(); });
    connect(m_list, &CListCtrl::itemDoubleClick, this, [this] {
        if (m_list->GetSelectedCount() == 1)
            modify();
    });
    if (LoadCaseManagerState::largePages())
        setMinimumSize(990, 630);
}

BOOL CCaseListPage::OnSetActive()
{
    LoadCaseManagerState::lastPage() = m_index;
    return CBVPropertyPage::OnSetActive();
}

QBoxLayout* CCaseListPage::listWithButtons(QBoxLayout* top)
{
    auto* row = new QHBoxLayout;
    row->addWidget(m_list, 1);
    auto* buttons = new QVBoxLayout;
    row->addLayout(buttons);
    top->addLayout(row, 1);
    return buttons;
}

QPushButton* CCaseListPage::addButton(QBoxLayout* column, const QString& caption, int id,
                                      const std::function<void()>& onClick)
{
    auto* button = new QPushButton(caption, this);
    SetDlgCtrlID(button, id);
    // The lambda keeps its own copy of onClick, since the reference is gone once this method
    // returns.
    connect(button, &QPushButton::clicked, this, [onClick] { onClick(); });
    column->addWidget(button);
    return button;
}

void CCaseListPage::setColumns(const std::vector<Column>& columns)
{
    const QFontMetrics metrics(m_list->font());
    m_widths.clear();
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const QString title = QString::fromLatin1(columns[c].title);
        // Made one pixel wide, the list widens the column to its heading.
        m_list->InsertColumn(int(c), title, LVCFMT_LEFT, 1);
        const int heading = m_list->GetColumnWidth(int(c));
        // A title 50 pixels wide with factor 3 asks for 150; with factor 1 and a heading of 60 the
        // heading wins and 60 is kept.
        m_widths.emplace_back(std::max(heading, metrics.horizontalAdvance(title) * columns[c].widthFactor), heading);
    }
    m_list->viewport()->installEventFilter(this);
    fitColumns();
}

void CCaseListPage::fitColumns()
{
    const int room = m_list->viewport()->width();
    int wanted = 0;
    int least = 0;
    for (const auto& [want, heading] : m_widths) {
        wanted += want;
        least += heading;
    }
    // With wishes of 150 and 120, headings of 60 and 40 and room for 200, the share is 100/170.
    // The columns become 60+52 and 40+47, 199 together, as rounding down keeps the sum within the
    // room. If not even the headings fit, the share is 0 and the columns stay at heading width.
    // Equal sums also give 0, which avoids a division by zero.
    double share = 1.0;
    if (wanted > room)
        share = wanted > least ? std::max(0.0, double(room - least) / double(wanted - least)) : 0.0;
    for (std::size_t c = 0; c < m_widths.size(); ++c) {
        const auto& [want, heading] = m_widths[c];
        m_list->SetColumnWidth(int(c), heading + int((want - heading) * share));
    }
}

bool CCaseListPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_list->viewport() && event->type() == QEvent::Resize)
        fitColumns();
    return CBVPropertyPage::eventFilter(watched, event);
}

std::vector<CLoadCase*> CCaseListPage::selectedCases() const
{
    std::vector<CLoadCase*> cases;
    // The search starts before row 0 with -1 and ends when the list answers with a negative row.
    for (int row = m_list->GetNextItem(-1, LVNI_SELECTED); row >= 0; row = m_list->GetNextItem(row, LVNI_SELECTED))
        if (CLoadCase* lc = theProject.loadCaseById(std::uint32_t(m_list->GetItemData(row))))
            cases.push_back(lc);
    return cases;
}

void CCaseListPage::rebuild(bool reselect)
{
    // The ids are taken before the rows are deleted, because the selection goes with the rows. A
    // case that is no longer listed simply drops out of it.
    std::vector<std::uint32_t> selected;
    if (reselect)
        for (const CLoadCase* lc : selectedCases())
            selected.push_back(lc->id());
    {
        // Without the block, filling the list would call selectionChanged again and again on a
        // half-built list. It is called once by hand after the block has ended.
        const QSignalBlocker block(m_list);
        m_list->DeleteAllItems();
        for (const auto& [lc, texts] : rows()) {
            if (!theProject.isValid(lc))
                continue;
            const int row = m_list->InsertItem(m_list->GetItemCount(), texts.value(0));
            m_list->SetItemData(row, LPARAM(lc->id()));
            for (int c = 1; c < texts.size(); ++c)
                m_list->SetItemText(row, c, texts[c]);
            if (std::find(selected.begin(), selected.end(), lc->id()) != selected.end())
                m_list->SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
        }
    }
    m_list->setFocus();
    selectionChanged();
}

void CCaseListPage::selectionChanged()
{
    const UINT n = m_list->GetSelectedCount();
    EnableDlgItem(m_modifyId, n == 1);
    EnableDlgItem(m_deleteId, n >= 1);
}

void CCaseListPage::deleteSelected()
{
    const std::vector<CLoadCase*> cases = selectedCases();
    if (cases.empty())
        return;
    {
        // The pointers were collected before the first removal, so each is checked again in case
        // an earlier one took it along. The group ends with this block, before the list is
        // rebuilt.
        CGroupChange group(QStringLiteral("Delete Load Cases"));
        for (CLoadCase* lc : cases)
            if (theProject.isValid(lc))
                DialogController().remove(lc);
    }
    rebuild(false);
}
