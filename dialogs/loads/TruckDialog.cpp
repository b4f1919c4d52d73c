/*
 * Builds or edits a truck on a private list of axle copies. OnInitDialog copies the truck's axles
 * into m_axles, the add and remove buttons change that vector, and updateAxleDisplay rebuilds the
 * visible list from it. Row and vector index therefore agree whenever a button is pressed, which
 * removal depends on. OnOK runs its checks first and then replaces the truck's name, lane load and
 * axles together.
 */
#include "dialogs/loads/TruckDialog.h"

#include "QMTCore/CoreMath.h"
#include "QMTCore/Units.h"
#include "QMTCore/gui/UnitsEditCtrl.h"
#include "QMTData/MovingLoadManager.h"
#include "QMTData/Truck.h"
#include "dialogs/framework/CaseDialogParts.h"
#include "toolkit/core/MessageBox.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Limits both the typing in the name field and the text taken from it in OnOK, so the two cannot
// differ.
constexpr int kTruckNameLength = 127;

} // namespace

// Each part is trimmed, so padding from the report does not show around the " @ ".
QString CTruckDialog::axleText(const CAxleLoad& axle)
{
    return Units::report(unForce, axle.magnitude).trimmed() + QStringLiteral(" @ ")
        + Units::report(unLength, axle.offset).trimmed();
}

// Control ids paired with help numbers; the two zeros end the table.
const int CTruckDialog::smHelpContext[] = {
    IDC_NAME,   22770, IDC_MAGNITUDE, 22771, IDC_OFFSET, 22772, IDC_ADD_AXLE, 22773, IDC_AXLES, 22774,
    IDC_REMOVE, 22775, IDC_LANE_LOAD, 22776, 0,          0};

// A new truck gets entry 0 whatever the caller passes. The manager's trucks are numbered from 1,
// so 0 exempts none of them from the name check.
CTruckDialog::CTruckDialog(QWidget* parent, CTruck* truck, bool newTruck, int editedEntry)
    : CBVDialog(IDD, parent, smHelpContext, "truck"), m_truck(truck), m_newTruck(newTruck),
      m_editedEntry(newTruck ? 0 : editedEntry)
{
    setWindowTitle(QStringLiteral("New Truck"));
    auto* top = new QVBoxLayout(this);
    auto* nameRow = new QFormLayout;
    auto* name = new QLineEdit(this);
    name->setMaxLength(kTruckNameLength);
    nameRow->addRow(QStringLiteral("Truck &Name:"), SetDlgCtrlID(name, IDC_NAME));
    top->addLayout(nameRow);

    auto* columns = new QHBoxLayout;
    top->addLayout(columns);
    auto* axle = new QGroupBox(QStringLiteral(" Axle Load "), this);
    auto* axleLayout = new QVBoxLayout(axle);
    auto* axleForm = new QFormLayout;
    m_magnitude = new CUnitsEditCtrl(1, axle);
    m_magnitude->SetupControl(IDC_MAGNITUDE, axle, unForce, urSigned);
    SetDlgCtrlID(m_magnitude, IDC_MAGNITUDE);
    m_offset = new CUnitsEditCtrl(1, axle);
    m_offset->SetupControl(IDC_OFFSET, axle, unLength, urNonNegative);
    SetDlgCtrlID(m_offset, IDC_OFFSET);
    axleForm->addRow(QStringLiteral("&Magnitude:"), m_magnitude);
    axleForm->addRow(QStringLiteral("&Offset:"), m_offset);
    axleLayout->addLayout(axleForm);
    auto* add = new QPushButton(QStringLiteral("&Add axle load >>"), axle);
    axleLayout->addWidget(SetDlgCtrlID(add, IDC_ADD_AXLE));
    axleLayout->addStretch(1);
    columns->addWidget(axle);

    auto* defined = new QGroupBox(QStringLiteral("Defined Axle Loads"), this);
    auto* definedLayout = new QVBoxLayout(defined);
    m_list = new QListWidget(defined);
    // Several axles can be selected at once, and RemoveAxleButton deletes them in one pass.
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    definedLayout->addWidget(SetDlgCtrlID(m_list, IDC_AXLES), 1);
    auto* remove = new QPushButton(QStringLiteral("&Remove"), defined);
    definedLayout->addWidget(SetDlgCtrlID(remove, IDC_REMOVE), 0, Qt::AlignRight);
    columns->addWidget(defined, 1);

    auto* lane = new QGroupBox(QStringLiteral(" Uniform Lane Load "), this);
    auto* laneForm = new QFormLayout(lane);
    m_laneLoad = new CUnitsEditCtrl(1, lane);
    m_laneLoad->SetupControl(IDC_LANE_LOAD, lane, unForcePerLength, urAny);
    SetDlgCtrlID(m_laneLoad, IDC_LANE_LOAD);
    laneForm->addRow(QStringLiteral("&Magnitude:"), m_laneLoad);
    top->addWidget(lane);

    CaseDialogParts::addOkCancel(*this, top);
    auto* help = new QPushButton(QStringLiteral("&Help"), this);
    SetDlgCtrlID(help, IDHELP);
    top->addWidget(help, 0, Qt::AlignRight);
    connect(help, &QPushButton::clicked, this, [this] { OnHelpButton(); });
    connect(add, &QPushButton::clicked, this, [this] { AddAxleButton(); });
    connect(remove, &QPushButton::clicked, this, [this] { RemoveAxleButton(); });
    connect(m_list, &QListWidget::itemSelectionChanged, this, [this] { AxleSelectionChange(); });
}

BOOL CTruckDialog::OnInitDialog()
{
    SetDlgItemText(IDC_NAME, m_truck->name());
    m_axles.clear();
    for (int i = 1; i <= m_truck->axleLoads(); ++i)
        if (const CAxleLoad* a = m_truck->getAxleLoad(i))
            m_axles.push_back(*a);
    updateAxleDisplay();
    m_laneLoad->SetValue(m_truck->uniformLoad());
    // Starting values for the next axle, not data of the truck: a magnitude of -1 at offset 0.
    m_magnitude->SetValue(-1.0);
    m_offset->SetValue(0.0);
    if (!m_newTruck)
        setWindowTitle(QStringLiteral("Edit Truck"));
    return TRUE;
}

void CTruckDialog::updateAxleDisplay()
{
    m_list->clear();
    for (const CAxleLoad& a : m_axles)
        m_list->addItem(axleText(a));
    // A rebuilt list has no selection, so this call disables Remove until a row is selected again.
    AxleSelectionChange();
}

void CTruckDialog::AxleSelectionChange()
{
    EnableDlgItem(IDC_REMOVE, !m_list->selectedItems().isEmpty());
}

// Checks that both entries are readable, that the magnitude is not zero and that the offset is
// free. The edits keep their contents after an addition, so pressing the button twice is refused
// the second time because the offset is taken.
void CTruckDialog::AddAxleButton()
{
    if (!m_magnitude->HasValidData(nullptr, true) || !m_offset->HasValidData(nullptr, true))
        return;
    const double magnitude = m_magnitude->GetValue();
    const double offset = m_offset->GetValue();
    if (equal(magnitude, 0.0)) {
        AfxMessageBox(QStringLiteral("You must specify a magnitude which is not zero to add this axle."),
                      MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (std::any_of(m_axles.begin(), m_axles.end(), [&](const CAxleLoad& a) { return equal(a.offset, offset); })) {
        AfxMessageBox(QStringLiteral("You cannot add this axle because one already exists at this offset."),
                      MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // Finds the first axle with a greater offset and inserts before it, which keeps the order
    // ascending. With axles at 0, 14 and 28, a new one at 20 goes before 28; one at 30 finds none,
    // and the insertion is at the end.
    const auto at = std::find_if(m_axles.begin(), m_axles.end(), [&](const CAxleLoad& a) { return a.offset > offset; });
    m_axles.insert(at, CAxleLoad(magnitude, offset));
    updateAxleDisplay();
}

void CTruckDialog::RemoveAxleButton()
{
    // Runs from the last row to the first because an erase moves the later axles down. With rows 1
    // and 2 of three selected, 2 goes first and then 1; in the other direction, erasing 1 would
    // move the last axle to index 1, and row 2 would miss it. The visible list stays unchanged
    // during the loop, so its selection still refers to the original rows.
    for (int row = m_list->count() - 1; row >= 0; --row)
        if (m_list->item(row)->isSelected() && row < int(m_axles.size()))
            m_axles.erase(m_axles.begin() + row);
    updateAxleDisplay();
}

void CTruckDialog::OnOK()
{
    const QString name = GetDlgItemText(IDC_NAME).left(kTruckNameLength);
    if (name.isEmpty()) {
        AfxMessageBox(QStringLiteral("Please specify a unique truck name."), MB_OK | MB_ICONERROR);
        return;
    }
    // Trucks are told apart by their names (in lists and in the truck file): no two user trucks
    // may share one, whether the truck is new or edited.
    for (int i = 1; i <= theMovingLoadManager.truckCount(); ++i) {
        const CTruck* other = theMovingLoadManager.truck(i);
        // The entry number exempts the edited truck when m_truck is a separate copy of it, and the
        // pointer test does so when m_truck is the manager's own object. Without them a truck
        // could not keep its name.
        if (i != m_editedEntry && other && other != m_truck && other->name() == name) {
            AfxMessageBox(
                QStringLiteral("The truck name you used has already been used.  You must supply a unique name."),
                MB_OK | MB_ICONERROR);
            return;
        }
    }
    // The lane load is read only after this check. The magnitude and offset edits are not looked
    // at here: an axle typed but not added is left out.
    if (!m_laneLoad->HasValidData(nullptr, true))
        return;
    const double lane = m_laneLoad->GetValue();
    // Either kind of load is enough alone, so a lane load without axles passes, and so do axles
    // with a lane load of 0.
    if (m_axles.empty() && equal(lane, 0.0)) {
        AfxMessageBox(QStringLiteral("You must specify either an axle load or have a nonzero lane load."),
                      MB_OK | MB_ICONERROR);
        return;
    }
    // Nothing from here on can refuse, so the truck is not left partly written by a failed check.
    m_truck->uniformLoad(lane, edY);
    m_truck->name(name);
    // The old axles must go first, since m_axles already contains those that were kept and they
    // would otherwise be added a second time.
    m_truck->removeAxleLoads();
    for (const CAxleLoad& a : m_axles)
        m_truck->addAxleLoad(a.magnitude, a.offset, edY);
    CBVDialog::OnOK();
}
