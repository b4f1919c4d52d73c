/*
 * Lets the user pick a truck and the members it drives along, then rebuilds the moving loads of
 * one service case. Once the list is filled from the model, a selection change passes
 * selectedMembers to selectionStatus, where CCombineMembers decides whether they form a chain and
 * so whether OK is enabled. The truck combo, m_truck and the numbering of theMovingLoadManager
 * must stay in step, which is the work of ResetTruckCombo and OnTruckSelect. OnOK has
 * UpdateLCWithData check the chain again before the old loads are removed.
 */
#include "dialogs/loads/MovingLoadCaseDlg.h"

#include "BVUser/CombineMembers.h"
#include "BVUser/Controller.h"
#include "QMTCore/Units.h"
#include "QMTData/Member.h"
#include "QMTData/Model.h"
#include "QMTData/ModelLookup.h"
#include "QMTData/MovingLoad.h"
#include "QMTData/MovingLoadManager.h"
#include "QMTData/Node.h"
#include "QMTData/ServiceCase.h"
#include "QMTData/SortNames.h"
#include "dialogs/framework/BVListCtrl.h"
#include "dialogs/framework/CaseDialogParts.h"
#include "dialogs/loads/TruckDialog.h"
#include "toolkit/core/MessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

using namespace CaseDialogParts;

namespace {

// Shared by the dialogs of this class and kept after one closes, so sort directions carry over to
// the next opening until resetSortDirections clears them.
SortDirections<CMovingLoadCaseDlg::kColumns> sortDirections;

// Must match the number of standard trucks ResetTruckCombo adds, because the conversions between
// combo entry and manager index rest on it. User truck 3, for example, sits at entry 2 + 3 - 1 =
// 4.
constexpr int kStandardTrucks = 2;
constexpr int kLoadedTextLength = 30;
constexpr int kTruckTextLength = 250;

QString nodeName(const CMember* m, int end)
{
    const CNode* n = m ? m->node(end) : nullptr;
    return n ? n->name() : QString();
}

struct SortRequest
{
    int column;
    bool descending;
};

// Rows carry member ids, not pointers, so both members are looked up at each comparison. A pair
// with an id that no longer resolves counts as equal.
int compareRows(LPARAM a, LPARAM b, LPARAM request)
{
    const auto& r = *reinterpret_cast<const SortRequest*>(request);
    const CMember* ma = modelLookup::member(std::uint32_t(a));
    const CMember* mb = modelLookup::member(std::uint32_t(b));
    if (!ma || !mb)
        return 0;
    int c = 0;
    switch (r.column) {
    case CMovingLoadCaseDlg::colMember:
        c = sortNames(ma->name(), mb->name());
        break;
    case CMovingLoadCaseDlg::colPreselected:
        c = int(ma->isSelected()) - int(mb->isSelected());
        break;
    case CMovingLoadCaseDlg::colNode1:
        c = sortNames(nodeName(ma, 1), nodeName(mb, 1));
        break;
    default:
        c = sortNames(nodeName(ma, 2), nodeName(mb, 2));
        break;
    }
    return r.descending ? -c : c;
}

QString standardTruckName(int type)
{
    return CTruck(ETTruck(type)).name();
}

} // namespace

const int CMovingLoadCaseDlg::smHelpContext[] = {IDC_NAME, 22777,     IDC_INCLUDE, 22778, IDC_MEMBERS,
                                                 22779,    IDC_TRUCK, 22780,       0,     0};

void CMovingLoadCaseDlg::resetSortDirections()
{
    sortDirections = {};
}

// Lays out and connects the controls; OnInitDialog fills in the case's data. The case is held by
// reference and must outlive the dialog.
CMovingLoadCaseDlg::CMovingLoadCaseDlg(QWidget* parent, CServiceCase& lc, ETDialog mode)
    : CBVDialog(IDD, parent, smHelpContext, "moving load"), m_case(lc), m_mode(mode),
      m_name(lc.name().left(kNameLength))
{
    setWindowTitle(QStringLiteral("Moving Load Case"));
    resize(640, 520);
    auto* top = new QVBoxLayout(this);
    auto* columns = new QHBoxLayout;
    top->addLayout(columns, 1);

    auto* left = new QVBoxLayout;
    columns->addLayout(left, 1);
    auto* nameRow = new QFormLayout;
    auto* name = new QLineEdit(this);
    name->setMaxLength(kNameLength);
    nameRow->addRow(QStringLiteral("&Name:"), SetDlgCtrlID(name, IDC_NAME));
    left->addLayout(nameRow);
    left->addWidget(SetDlgCtrlID(new QCheckBox(QStringLiteral("Include in &analysis"), this), IDC_INCLUDE));
    left->addWidget(new QLabel(QStringLiteral("Select the members the truck travels along, in one chain:"), this));
    m_list = new CBVListCtrl(this);
    SetDlgCtrlID(m_list, IDC_MEMBERS);
    m_list->ModifyStyle(LVS_SINGLESEL, LVS_SHOWSELALWAYS);
    left->addWidget(m_list, 1);
    auto* statusBox = new QGroupBox(QStringLiteral("Status of Selection:"), this);
    auto* statusLayout = new QVBoxLayout(statusBox);
    auto* status = new QLabel(statusBox);
    status->setWordWrap(true);
    status->setMinimumHeight(48);
    statusLayout->addWidget(SetDlgCtrlID(status, IDC_STATUS));
    left->addWidget(statusBox);
    auto* loadedRow = new QFormLayout;
    loadedRow->addRow(QStringLiteral("Loaded Member(s):"), SetDlgCtrlID(new QLabel(this), IDC_LOADED));
    left->addLayout(loadedRow);

    auto* right = new QVBoxLayout;
    columns->addLayout(right, 1);
    auto* truckBox = new QGroupBox(QStringLiteral("Truck Load Properties"), this);
    auto* truckLayout = new QFormLayout(truckBox);
    truckLayout->addRow(QStringLiteral("&Load direction:"), SetDlgCtrlID(new QComboBox(truckBox), IDC_DIRECTION));
    truckLayout->addRow(QStringLiteral("Select &truck:"), SetDlgCtrlID(new QComboBox(truckBox), IDC_TRUCK));
    auto* description = new QLabel(truckBox);
    description->setWordWrap(true);
    description->setMinimumHeight(64);
    description->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    truckLayout->addRow(SetDlgCtrlID(description, IDC_TRUCK_TEXT));
    truckLayout->addRow(SetDlgCtrlID(
        new QCheckBox(QStringLiteral("&Reversible (truck should travel both ways)"), truckBox), IDC_REVERSIBLE));
    right->addWidget(truckBox);
    auto* manage = new QGroupBox(QStringLiteral("Truck Management"), this);
    auto* manageLayout = new QVBoxLayout(manage);
    const std::pair<int, const char*> buttons[] = {{IDC_ADD_TRUCK, "Create New Truck"},
                                                   {IDC_EDIT_TRUCK, "Edit Selected Truck"},
                                                   {IDC_DELETE_TRUCK, "Delete Selected Truck"}};
    for (const auto& [id, text] : buttons) {
        auto* b = new QPushButton(QString::fromLatin1(text), manage);
        manageLayout->addWidget(SetDlgCtrlID(b, id));
        // The init-capture copies id, because C++17 does not let a lambda capture a structured
        // binding by its plain name.
        connect(b, &QPushButton::clicked, this, [this, id = id] {
            if (id == IDC_ADD_TRUCK)
                OnAddTruckSelect();
            else if (id == IDC_EDIT_TRUCK)
                OnEditTruckSelect();
            else
                OnDeleteTruckSelect();
        });
    }
    right->addWidget(manage);
    right->addStretch(1);

    addOkCancel(*this, top);
    auto* help = new QPushButton(QStringLiteral("&Help"), this);
    SetDlgCtrlID(help, IDHELP);
    top->addWidget(help, 0, Qt::AlignRight);
    connect(help, &QPushButton::clicked, this, [this] { OnHelpButton(); });

    connect(m_list, &CListCtrl::itemChanged, this, [this] { OnItemChanged(); });
    connect(m_list, &CListCtrl::columnClick, this, [this](int column) { OnColumnClick(column); });
    // activated fires when the user picks an entry, not when code calls setCurrentIndex. Refilling
    // the combo therefore leaves m_truck alone, and code that wants it to follow must call
    // OnTruckSelect.
    connect(dlgItem<QComboBox>(IDC_TRUCK), qOverload<int>(&QComboBox::activated), this, [this] { OnTruckSelect(); });
}

BOOL CMovingLoadCaseDlg::OnInitDialog()
{
    SetDlgItemText(IDC_NAME, m_name);
    // The box tells the case's own state: an excluded case stays excluded unless the user says so.
    CheckDlgButton(IDC_INCLUDE, m_case.ignoreFlag() ? BST_UNCHECKED : BST_CHECKED);

    m_list->InsertColumn(colMember, QStringLiteral("Member"), LVCFMT_LEFT, 60);
    m_list->InsertColumn(colPreselected, QStringLiteral("Pre-selected"), LVCFMT_LEFT, 90);
    m_list->InsertColumn(colNode1, QStringLiteral("Node 1"), LVCFMT_LEFT, 60);
    m_list->InsertColumn(colNode2, QStringLiteral("Node 2"), LVCFMT_LEFT, 60);
    // Cells hold no text of their own: the member is looked up by id whenever text is wanted, and
    // an id that no longer resolves gives an empty cell.
    m_list->SetTextCallback([this](int, int sub, LPARAM data) -> QString {
        const CMember* m = modelLookup::member(std::uint32_t(data));
        if (!m)
            return {};
        switch (m_list->columnAt(sub)) {
        case colMember:
            return m->name();
        case colPreselected:
            return m->isSelected() ? QStringLiteral("Yes") : QStringLiteral("No");
        case colNode1:
            return nodeName(m, 1);
        default:
            return nodeName(m, 2);
        }
    });
    std::vector<std::uint32_t> loaded;
    std::vector<QString> loadedNames;
    for (int i = 1; i <= m_case.movingLoads(false); ++i)
        if (const CMovingLoad* ml = m_case.movingLoad(i, false))
            if (const CMember* m = ml->member()) {
                loaded.push_back(m->id());
                loadedNames.push_back(m->name());
            }
    {
        // Selecting rows would otherwise emit itemChanged and test the chain on a half-filled
        // list. OnItemChanged is called once further down instead.
        const QSignalBlocker block(m_list);
        for (CElement* e : theModel.elements(eeMember, EScope::All)) {
            auto* m = static_cast<CMember*>(e);
            if (!m)
                continue;
            const int row = addCallbackRow(m_list, LPARAM(m->id()), kColumns);
            // A row starts selected if the model has the member selected or the case already loads
            // it, so the first selection can be wider than the case's present chain.
            const bool on = m->isSelected() || std::find(loaded.begin(), loaded.end(), m->id()) != loaded.end();
            m_list->SetItemState(row, on ? LVIS_SELECTED : 0, LVIS_SELECTED);
        }
    }

    // The first load stands for the whole case, as UpdateLCWithData gives the same truck and
    // travel setting to the loads it creates.
    if (const CMovingLoad* first = m_case.movingLoad(1, false))
        m_truck = first->truck();
    else
        m_truck.type(trHS20);

    // The one direction offered matches the edY that UpdateLCWithData passes to new loads.
    // Offering another would need a change in both places.
    auto* direction = dlgItem<QComboBox>(IDC_DIRECTION);
    direction->addItem(QStringLiteral("FY"));
    direction->setCurrentIndex(0);
    direction->setEnabled(false);

    // The truck in use: a user truck of the same name, else a standard one of its type.
    int entry = 0;
    if (m_truck.type() == trHS15)
        entry = 1;
    // The loop does not stop at a match, so among user trucks of the same name the last one is
    // chosen.
    for (int i = 1; i <= theMovingLoadManager.truckCount(); ++i)
        if (m_truck.type() == trUser && theMovingLoadManager.truck(i)->name() == m_truck.name())
            entry = kStandardTrucks + i - 1;
    ResetTruckCombo(entry);
    SetTruckDescription();
    UpdateTruckEditButtons();

    const CMovingLoad* first = m_case.movingLoad(1, false);
    CheckDlgButton(IDC_REVERSIBLE, first && first->reversible() ? BST_CHECKED : BST_UNCHECKED);
    // Must come before the label text below, because it fills the same label from the selection,
    // which may include members the case does not load.
    OnItemChanged();
    // At first the members the case is loaded on.
    SetDlgItemText(IDC_LOADED, loadedMembersText(loadedNames));
    return TRUE;
}

// Returns the members in row order, which changes with sorting. The travel order comes from
// CCombineMembers::chain.
std::vector<CMember*> CMovingLoadCaseDlg::selectedMembers() const
{
    std::vector<CMember*> members;
    for (int row = m_list->GetNextItem(-1, LVNI_SELECTED); row >= 0; row = m_list->GetNextItem(row, LVNI_SELECTED))
        if (CMember* m = modelLookup::member(std::uint32_t(m_list->GetItemData(row))))
            members.push_back(m);
    return members;
}

// Fewer than two members are turned down without building a chain. Both output pointers may be
// null, and chainNames is cleared first, so a failed test leaves it empty instead of holding an
// older chain.
QString CMovingLoadCaseDlg::selectionStatus(const std::vector<CMember*>& members, bool* valid,
                                            std::vector<QString>* chainNames)
{
    const int n = int(members.size());
    bool ok = false;
    QString text;
    if (chainNames)
        chainNames->clear();
    if (n >= 2) {
        CCombineMembers chain(members, true);
        ok = chain.CanCombine(true) == ecCanCombine;
        if (ok && chainNames)
            for (const CMember* m : chain.chain())
                chainNames->push_back(m->name());
        text = ok
            ? QStringLiteral("%1 members are selected to receive the load. (They form a valid load chain.)").arg(n)
            : QStringLiteral("Please select a valid chain of members. (The selected members may have a "
                             "discontinuity, may not be 'straight', or may have reversed local axes.)");
    } else if (n == 1) {
        text = QStringLiteral("Just %1 member is selected to receive the load, which does not work in Brevant.  You "
                              "will need to load multiple members (or split this member into parts).")
                   .arg(n);
    } else {
        text = QStringLiteral("No members are selected. Please select the members to receive the load.");
    }
    if (valid)
        *valid = ok;
    return text;
}

void CMovingLoadCaseDlg::OnItemChanged()
{
    bool valid = false;
    std::vector<QString> chain;
    SetDlgItemText(IDC_STATUS, selectionStatus(selectedMembers(), &valid, &chain));
    EnableDlgItem(IDOK, valid);
    // The members OK would load, in travel order ("none" while the selection is no chain).
    SetDlgItemText(IDC_LOADED, loadedMembersText(chain));
}

void CMovingLoadCaseDlg::OnColumnClick(int displayColumn)
{
    const int column = m_list->columnAt(displayColumn);
    if (column < 0 || column >= kColumns)
        return;
    // The comparison receives the address of this local through an LPARAM, so the sort has to
    // finish before the method returns.
    SortRequest request{column, sortDirections.next(column)};
    m_list->SortItems(compareRows, reinterpret_cast<LPARAM>(&request));
}

QString CMovingLoadCaseDlg::loadedMembersText(const std::vector<QString>& names)
{
    if (names.empty())
        return QStringLiteral("none");
    QString text;
    for (const QString& name : names) {
        if (!text.isEmpty())
            text += QStringLiteral(", ");
        text += name;
        // The cut may fall inside a name. With four-letter names such as M001, five take 28
        // characters and the sixth makes 34, so what remains is five names, a comma and a space,
        // then the dots.
        if (text.size() > kLoadedTextLength) {
            text = text.left(kLoadedTextLength) + QStringLiteral("...");
            break;
        }
    }
    return text;
}

// The case name is right-aligned in ten characters, and a longer one is kept whole: case Truck and
// member M1 give five spaces followed by Truck:M1.
QString CMovingLoadCaseDlg::movingLoadName(const QString& caseName, const CMember& member)
{
    return QString::asprintf("%10s:", caseName.toUtf8().constData()) + member.name();
}

// The checks stand before removeAllLoads, so a refused selection leaves the case as it was. The
// list is read afresh, so the result does not depend on an earlier status update.
bool CMovingLoadCaseDlg::UpdateLCWithData(const QString& name)
{
    const CTruck truck = m_truck;
    const bool reversible = IsDlgButtonChecked(IDC_REVERSIBLE) == BST_CHECKED;
    const std::vector<CMember*> members = selectedMembers();
    std::vector<CMember*> chain;
    if (members.size() < 2) {
        // One member cannot carry a truck from one end to the other: the analysis needs a chain.
        AfxMessageBox(members.empty()
                          ? QStringLiteral("Please select at least one member which defines the moving load path.")
                          : selectionStatus(members),
                      MB_OK | MB_ICONERROR);
        return false;
    }
    CCombineMembers combine(members, true);
    if (combine.CanCombine(true) != ecCanCombine) {
        AfxMessageBox(QStringLiteral("Please select members that form a valid moving load path."),
                      MB_OK | MB_ICONERROR);
        return false;
    }
    chain = combine.chain();
    m_case.removeAllLoads();
    for (CMember* m : chain) {
        auto* load = new CMovingLoad(movingLoadName(name, *m), *m, edY);
        load->setTruck(truck);
        load->setReversible(reversible);
        m_case.add(load);
    }
    m_case.name(name);
    return true;
}

// The include state is written after UpdateLCWithData succeeds, so a refusal changes nothing in
// the case and keeps the dialog open. The box says include while the case stores ignore, hence the
// inverted test.
void CMovingLoadCaseDlg::OnOK()
{
    const QString name = readName(*this);
    if (name.trimmed().isEmpty()) {
        AfxMessageBox(QStringLiteral("Please enter a name for the load case."), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    const bool ignore = IsDlgButtonChecked(IDC_INCLUDE) != BST_CHECKED;
    if (!UpdateLCWithData(name))
        return;
    m_case.ignoreFlag(ignore);
    // These flags name the three things written above: the loads, the name and the ignore setting.
    // They are set once nothing can be refused any more.
    CData::setCopyFlag(CServiceCase::flagMovingLoads);
    CData::setCopyFlag(CData::flagName);
    CData::setCopyFlag(CLoadCase::flagIgnore);
    CBVDialog::OnOK();
}

// --- trucks ---------------------------------------------------------------------------------

int CMovingLoadCaseDlg::selectedTruckEntry() const
{
    return dlgItem<QComboBox>(IDC_TRUCK)->currentIndex();
}

// Reads the manager afresh, so it has to run after a truck is added or removed. An entry out of
// range falls back to 0, and m_truck is not touched.
void CMovingLoadCaseDlg::ResetTruckCombo(int entry)
{
    auto* combo = dlgItem<QComboBox>(IDC_TRUCK);
    combo->clear();
    combo->addItem(standardTruckName(trHS20));
    combo->addItem(standardTruckName(trHS15));
    for (int i = 1; i <= theMovingLoadManager.truckCount(); ++i)
        combo->addItem(theMovingLoadManager.truck(i)->name());
    combo->setCurrentIndex(entry >= 0 && entry < combo->count() ? entry : 0);
}

void CMovingLoadCaseDlg::OnTruckSelect()
{
    const int entry = selectedTruckEntry();
    // Standard trucks are chosen by position: entry 0 gives type 1 and entry 1 type 2, so the
    // combo order must agree with the numbering of ETTruck. Later entries copy the manager's
    // truck, and a null pointer leaves m_truck as it was.
    if (entry >= 0 && entry < kStandardTrucks)
        m_truck.type(ETTruck(entry + 1));
    else if (const CTruck* user = theMovingLoadManager.truck(entry - kStandardTrucks + 1))
        m_truck = *user;
    SetTruckDescription();
    UpdateTruckEditButtons();
}

void CMovingLoadCaseDlg::UpdateTruckEditButtons()
{
    const bool user = selectedTruckEntry() >= kStandardTrucks;
    EnableDlgItem(IDC_ADD_TRUCK, true);
    EnableDlgItem(IDC_EDIT_TRUCK, user);
    EnableDlgItem(IDC_DELETE_TRUCK, user);
}

void CMovingLoadCaseDlg::SetTruckDescription()
{
    QString text = QStringLiteral("# Axles: %1\n").arg(m_truck.axleLoads());
    for (int i = 1; i <= m_truck.axleLoads(); ++i) {
        const CAxleLoad* a = m_truck.getAxleLoad(i);
        if (i > 1)
            text += QStringLiteral(", ");
        text += CTruckDialog::axleText(*a);
        // The length includes the heading and is tested after a whole axle has been added, so no
        // axle is split and the text can run past 250 characters.
        if (text.size() > kTruckTextLength) {
            text += QStringLiteral("...");
            break;
        }
    }
    text += QStringLiteral("\nLane Load: ") + Units::report(unForcePerLength, m_truck.uniformLoad()).trimmed();
    SetDlgItemText(IDC_TRUCK_TEXT, text);
}

// The unique_ptr owns the truck while the dialog runs. On cancel it frees it, and both the manager
// and m_truck stay as they were.
void CMovingLoadCaseDlg::runTruckDialog(std::unique_ptr<CTruck> truck, int replaces)
{
    CTruckDialog dialog(this, truck.get(), replaces == 0, replaces);
    if (dialog.DoModal() == IDOK) {
        // An edited truck replaces the one of its entry and goes to the end of the list.
        m_truck = *truck;
        if (replaces > 0)
            theMovingLoadManager.removeTruck(replaces);
        // The copy into m_truck has to come earlier, since truck is empty after release.
        theMovingLoadManager.addTruck(truck.release());
        theController.setProjectChanged();
        // With three user trucks, editing the second removes it and appends the new one, so the
        // count is three again and entry 2 + 3 - 1 = 4, the last, is selected.
        ResetTruckCombo(kStandardTrucks + theMovingLoadManager.truckCount() - 1);
    }
    SetTruckDescription();
    UpdateTruckEditButtons();
}

void CMovingLoadCaseDlg::OnAddTruckSelect()
{
    runTruckDialog(std::make_unique<CTruck>(trUser), 0);
}

// Hands over a copy, so cancelling leaves the manager's truck untouched. Entry 3 gives index 3 - 2
// + 1 = 2.
void CMovingLoadCaseDlg::OnEditTruckSelect()
{
    const int entry = selectedTruckEntry();
    const int index = entry - kStandardTrucks + 1;
    if (const CTruck* old = entry >= kStandardTrucks ? theMovingLoadManager.truck(index) : nullptr)
        runTruckDialog(std::make_unique<CTruck>(*old), index);
}

void CMovingLoadCaseDlg::OnDeleteTruckSelect()
{
    const int entry = selectedTruckEntry();
    const int index = entry - kStandardTrucks + 1;
    if (entry < kStandardTrucks || !theMovingLoadManager.truck(index))
        return;
    if (AfxMessageBox(QStringLiteral("Are you sure you want to delete this truck?"), MB_YESNO | MB_ICONQUESTION)
        != IDYES)
        return;
    theMovingLoadManager.removeTruck(index);
    theController.setProjectChanged();
    // Selects the entry above the deleted one: removing the first user truck, entry 2, leads to
    // standard entry 1. OnTruckSelect then brings m_truck, the description and the buttons into
    // line.
    ResetTruckCombo(entry - 1);
    OnTruckSelect();
}
