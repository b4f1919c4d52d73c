/*
 * Lets the user pick plates of one shape from a list and hands them one at a time to the dialog
 * controller's SplitPlateUp. The constructor builds the controls, OnInitDialog gives them ranges,
 * remembered counts and list rows, and OnOK checks the counts, stores them and runs the split. A
 * row carries only a plate's id; the cell text, the sort and highlightedPlates each look the plate
 * up again and cope with an id that finds none. The static counts and sort states outlive the
 * dialog, so the next one starts from them.
 */
#include "dialogs/model/PlateSplitDialog.h"

#include "QMTCore/CoreMath.h"
#include "QMTCore/gui/ProgressDialog.h"
#include "QMTCore/gui/UnitsEditCtrl.h"
#include "QMTData/Model.h"
#include "QMTData/ModelLookup.h"
#include "QMTData/Planar.h"
#include "QMTData/SortNames.h"
#include "dialogs/framework/BVListCtrl.h"
#include "dialogs/framework/DialogController.h"
#include "dialogs/framework/DialogPicture.h"
#include "dialogs/framework/GroupChange.h"
#include "dialogs/model/ModelToolParts.h"
#include "toolkit/WaitCursor.h"
#include "toolkit/core/MessageBox.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace parts = ModelToolParts;

const int TPlateSplitDialog::smHelpContext[] = {IDC_LIST, 21720, IDC_X,       21721, IDC_Y, 21722,
                                                IDC_SIDE, 21723, IDC_MEMBERS, 21724, 0,     0};
int TPlateSplitDialog::smSortState[3] = {1, 1, 1};
int TPlateSplitDialog::smPartsX = 4;
int TPlateSplitDialog::smPartsY = 4;
int TPlateSplitDialog::smSideNodes = 3;

namespace {

// Travels to comparePlates by address inside an LPARAM, so it has to stay alive until SortItems
// returns; a local in OnColumnClick does.
struct SortRequest
{
    int kind;
    bool descending;
};

// a and b are the row data, that is plate ids, not row numbers. An id that finds no plate compares
// as equal, so no null pointer is followed.
int comparePlates(LPARAM a, LPARAM b, LPARAM request)
{
    const auto& r = *reinterpret_cast<const SortRequest*>(request);
    const CPlanar* pa = modelLookup::planar(std::uint32_t(a));
    const CPlanar* pb = modelLookup::planar(std::uint32_t(b));
    if (!pa || !pb)
        return 0;
    return r.kind == TPlateSplitDialog::colName ? parts::compareNames(*pa, *pb, r.descending)
                                                : parts::compareValues(pa->area(), pb->area(), r.descending);
}

void checkMessage(const QString& text)
{
    MessageBox(nullptr, text, QStringLiteral("Split Plates Check"), MB_OK | MB_ICONEXCLAMATION);
}

} // namespace

TPlateSplitDialog::TPlateSplitDialog(QWidget* parent, bool triangles)
    : CBVDialog(IDD, parent, smHelpContext, "split plates"), m_triangles(triangles)
{
    setWindowTitle(QStringLiteral("Split Plate(s)"));
    auto* top = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    auto* picture = DialogPictureLabel(this);
    SetDlgCtrlID(picture, IDC_PICTURE);
    left->addWidget(picture, 0, Qt::AlignHCenter);
    auto* divide = new QGroupBox(QStringLiteral(" Divide Each Plate: "), this);
    auto* grid = new QGridLayout(divide);
    const struct
    {
        const char* text;
        int label, edit;
    } rows[3] = {{"Parts in &x:", IDC_X_LABEL, IDC_X},
                 {"Parts in &y:", IDC_Y_LABEL, IDC_Y},
                 {"&Side nodes:", IDC_SIDE_LABEL, IDC_SIDE}};
    // Addresses of the members, so that the loop below fills m_x, m_y and m_side. The sequence has
    // to match that of rows.
    CUnitsEditCtrl** edits[3] = {&m_x, &m_y, &m_side};
    for (int r = 0; r < 3; ++r) {
        *edits[r] = new CUnitsEditCtrl(1, divide);
        SetDlgCtrlID(*edits[r], rows[r].edit);
        auto* label = new QLabel(QString::fromLatin1(rows[r].text), divide);
        label->setBuddy(*edits[r]);
        SetDlgCtrlID(label, rows[r].label);
        grid->addWidget(label, r, 0);
        grid->addWidget(*edits[r], r, 1);
    }
    left->addWidget(divide);
    auto* members = new QGroupBox(QStringLiteral(" Member Splitting: "), this);
    auto* membersLayout = new QVBoxLayout(members);
    membersLayout->addWidget(
        SetDlgCtrlID(new QCheckBox(QStringLiteral("&Yes, split members too."), members), IDC_MEMBERS));
    left->addWidget(members);
    left->addStretch(1);
    top->addLayout(left);

    auto* right = new QVBoxLayout;
    auto* listLabel = new QLabel(QStringLiteral("Select &plates to split:"), this);
    right->addWidget(listLabel);
    m_list = new CBVListCtrl(this);
    listLabel->setBuddy(m_list);
    SetDlgCtrlID(m_list, IDC_LIST);
    // Takes single selection away, so that several plates can be highlighted, and keeps the
    // highlight visible while the focus is in a count box.
    m_list->ModifyStyle(LVS_SINGLESEL, LVS_SHOWSELALWAYS);
    m_list->setMinimumSize(190, 240);
    right->addWidget(m_list, 1);
    parts::addButtons(*this, right);
    top->addLayout(right, 1);
    connect(m_list, &CListCtrl::columnClick, this, [this](int column) { OnColumnClick(column); });
}

BOOL TPlateSplitDialog::OnInitDialog()
{
    CBVDialog::OnInitDialog();
    const int counts[3] = {smPartsX, smPartsY, smSideNodes};
    CUnitsEditCtrl* edits[3] = {m_x, m_y, m_side};
    const int ids[3] = {IDC_X, IDC_Y, IDC_SIDE};
    for (int i = 0; i < 3; ++i) {
        edits[i]->SetupControl(ids[i], edits[i]->parentWidget(), unNumber, urAny);
        edits[i]->ChangeRange(1, kMaxDivisions);
        edits[i]->SetValue(counts[i]);
    }
    ShowDialogPicture(dlgItem<QLabel>(IDC_PICTURE),
                      m_triangles ? QStringLiteral("IDB_SPLIT_TRIANGLE_PLATE")
                                  : QStringLiteral("IDB_SPLIT_RECT_PLATE"));
    // The boxes for both shapes exist in either form of the dialog; those of the other shape are
    // hidden and disabled here, and OnOK does not read them.
    for (int id : {int(IDC_SIDE), int(IDC_SIDE_LABEL)}) {
        ShowDlgItem(id, m_triangles);
        EnableDlgItem(id, m_triangles);
    }
    for (int id : {int(IDC_X), int(IDC_X_LABEL), int(IDC_Y), int(IDC_Y_LABEL)}) {
        ShowDlgItem(id, !m_triangles);
        EnableDlgItem(id, !m_triangles);
    }

    m_list->InsertColumn(colName, QStringLiteral("Plate Name"), LVCFMT_LEFT, 102);
    m_list->InsertColumn(colArea, QStringLiteral("Area"), LVCFMT_RIGHT, 65);
    // Cell text is made on request from the id in the row. columnAt turns the displayed column
    // into colName or colArea, the same mapping that OnColumnClick uses.
    m_list->SetTextCallback([this](int, int sub, LPARAM data) -> QString {
        const CPlanar* p = modelLookup::planar(std::uint32_t(data));
        if (!p)
            return {};
        return m_list->columnAt(sub) == colName ? p->name() : Units::show(unSectionArea, p->area(), true);
    });
    const int corners = m_triangles ? 3 : 4;
    const int n = theModel.elements(eePlanar, EScope::All).size();
    // Element numbers run from 1 to n. Plates with the other number of corners are left out here,
    // so OnOK need not test the shape again.
    for (int i = 1; i <= n; ++i) {
        const auto* p = static_cast<const CPlanar*>(theModel.element(eePlanar, i, EScope::All));
        if (p->nodes() != corners)
            continue;
        parts::addObjectRow(m_list, *p, 2);
    }
    CheckDlgButton(IDC_MEMBERS, BST_CHECKED);
    return TRUE;
}

void TPlateSplitDialog::OnColumnClick(int displayColumn)
{
    const int kind = m_list->columnAt(displayColumn);
    if (kind != colName && kind != colArea)
        return;
    // The kind is also the index into smSortState, which is why a click on anything but the two
    // known columns has to return first.
    SortRequest request{kind, parts::nextDescending(smSortState[kind])};
    m_list->SortItems(comparePlates, reinterpret_cast<LPARAM>(&request));
}

std::vector<CPlanar*> TPlateSplitDialog::highlightedPlates() const
{
    std::vector<CPlanar*> plates;
    for (std::uint32_t id : parts::highlightedIds(m_list))
        if (CPlanar* p = modelLookup::planar(id))
            plates.push_back(p);
    return plates;
}

void TPlateSplitDialog::OnOK()
{
    // Start from the remembered counts, because only the boxes of one shape are read: a triangle
    // split with 5 side nodes stores 5 and writes the x and y counts back unchanged.
    int nx = smPartsX;
    int ny = smPartsY;
    int side = smSideNodes;
    if (m_triangles) {
        if (!m_side->HasValidData(nullptr, true))
            return;
        side = int(m_side->GetValue());
        if (side < 1) {
            checkMessage(QStringLiteral("Please enter divisions greater than zero."));
            return;
        }
    } else {
        if (!m_x->HasValidData(nullptr, true) || !m_y->HasValidData(nullptr, true))
            return;
        nx = int(m_x->GetValue());
        ny = int(m_y->GetValue());
        if (nx < 1 || ny < 1) {
            checkMessage(QStringLiteral("Please enter divisions greater than zero."));
            return;
        }
        // One by one would leave the plate whole, while 1 by 2 is enough. Triangles need no such
        // test, since a single side node already cuts a side in two.
        if (nx == 1 && ny == 1) {
            checkMessage(QStringLiteral("Divisions must be at least two(2) in one direction.  Please correct your "
                                        "entries or cancel."));
            return;
        }
        if (nx > kMaxDivisions || ny > kMaxDivisions) {
            checkMessage(QStringLiteral("Divisions must be in the range (1 - %1).  Please correct or cancel.")
                             .arg(kMaxDivisions));
            return;
        }
    }
    const bool splitMembers = IsDlgButtonChecked(IDC_MEMBERS) == BST_CHECKED;
    // Stored before the split runs, so the counts are kept even if it stops early or no plate is
    // highlighted.
    smPartsX = nx;
    smPartsY = ny;
    smSideNodes = side;

    // Collected before the first split changes the model, so plates made by a split do not join
    // the loop.
    const std::vector<CPlanar*> plates = highlightedPlates();
    {
        const CWaitCursor wait;
        CDialogController& controller = DialogController();
        // Lives to the end of this block, so the splits of all the plates fall into one group,
        // which is closed before the dialog is.
        CGroupChange step(QStringLiteral("Split Plate(s)"));
        StartProgressDialog(QStringLiteral("Splitting Plate(s)"), true, false, false, nullptr, 0);
        SetProgressDialogData(0, 1, 0);
        // An empty list would mean a division by zero. Otherwise the bar is shared equally among
        // the plates and then among the x parts or side nodes: 4 plates with 5 parts in x give 1 /
        // 4 / 5 = 0.05.
        if (!plates.empty())
            SetProgressDialogIncrement(1.0 / double(plates.size()) / double(m_triangles ? side : nx), 0);
        for (CPlanar* plate : plates) {
            controller.resetGenerateMessageCounts();
            // Side nodes become divisions: 3 new nodes cut a side into 4 lengths, so 4 is passed,
            // with -1 in the place of the y count. A true result ends the loop before the
            // remaining plates are reached; the dialog closes all the same.
            const bool stop = m_triangles ? controller.SplitPlateUp(plate, side + 1, -1, splitMembers)
                                          : controller.SplitPlateUp(plate, nx, ny, splitMembers);
            IncrementProgressDialog(0);
            if (stop)
                break;
        }
        KillProgressDialog(0);
    }
    CBVDialog::OnOK();
}
