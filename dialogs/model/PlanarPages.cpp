/*
 * Lets the user edit a plate's name, thickness, membrane setting and corner nodes on two sheet
 * pages. Both pages work directly on the CPlanar they are given and mark what they wrote with
 * CData copy flags. In edEditSelected mode the plate stands for a whole group, so the name and
 * corner controls are disabled and the thickness is written only if the user changed it. The name
 * is taken when the properties page loses activation, the other values on apply. The last
 * thickness is kept in a static member and so outlives the page.
 */
#include "dialogs/model/PlanarPages.h"

#include "QMTCore/CoreMath.h"
#include "QMTCore/gui/UnitsEditCtrl.h"
#include "QMTData/Model.h"
#include "QMTData/ModelLookup.h"
#include "QMTData/Node.h"
#include "QMTData/Planar.h"
#include "toolkit/PropertySheet.h"
#include "toolkit/core/MessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
// The name field accepts kFieldLength characters, but OnKillActive keeps only the first
// kNameLength of them.
constexpr int kNameLength = 49;
constexpr int kFieldLength = 79;
// A plate with this name is treated as the template for meshed plates: its name fields are hidden
// and the sheet gets its own title.
const QString kMeshTemplateName = QStringLiteral("@@");
} // namespace

// Starting thickness for a page that is neither editing one plate nor a group. It is replaced when
// a single plate is opened for editing and on each apply that writes a thickness.
double TPlanarPropertiesPage::ms_thickness = 1.0;

const int TPlanarPropertiesPage::smHelpContext[] = {IDC_NAME, 21910, IDC_THICKNESS, 21911, IDC_MEMBRANE, 21912, 0, 0};

TPlanarPropertiesPage::TPlanarPropertiesPage(CPlanar& plate, ETDialog mode, bool prefix)
    : CBVPropertyPage(IDD, QStringLiteral("Properties"), smHelpContext, "plate;properties"), m_plate(plate),
      m_mode(mode), m_prefix(prefix)
{
    if (mode == edEditSelected) {
        // The selected plates' common thickness; none when they differ.
        double shared = 0.0;
        // The first plate sets the value and a differing one turns it to -1, which no positive
        // thickness equals, so it stays there: 0.5, 0.25, 0.25 gives 0.5, -1, -1. With no plate
        // selected it stays 0. OnInitDialog shows a value only when the result is above 0.
        bool first = true;
        for (CElement* e : theModel.elements(eePlanar, EScope::Selected)) {
            const double t = static_cast<const CPlanar*>(e)->thickness();
            if (first)
                shared = t;
            else if (!equal(shared, t))
                shared = -1.0;
            first = false;
        }
        m_sharedThickness = shared;
    } else if (mode == edEdit) {
        ms_thickness = plate.thickness();
    }
    auto* top = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    auto* nameLabel = new QLabel(QStringLiteral("&Name:"), this);
    grid->addWidget(SetDlgCtrlID(nameLabel, IDC_NAME_LABEL), 0, 0);
    auto* name = new QLineEdit(this);
    name->setMaxLength(kFieldLength);
    nameLabel->setBuddy(name);
    grid->addWidget(SetDlgCtrlID(name, IDC_NAME), 0, 1);
    auto* thicknessLabel = new QLabel(QStringLiteral("&Thickness:"), this);
    grid->addWidget(thicknessLabel, 1, 0);
    m_thickness = new CUnitsEditCtrl(1, this);
    thicknessLabel->setBuddy(m_thickness);
    grid->addWidget(SetDlgCtrlID(m_thickness, IDC_THICKNESS), 1, 1);
    top->addLayout(grid);
    top->addWidget(SetDlgCtrlID(new QCheckBox(QStringLiteral("&Is Membrane Only"), this), IDC_MEMBRANE));
    top->addStretch(1);
}

bool TPlanarPropertiesPage::isMeshTemplate() const
{
    return m_plate.name() == kMeshTemplateName;
}

// The template title takes precedence over the prefix case, in which the sheet's title is left as
// it is. Called at start-up and again after a rename, so that the title follows the name.
void TPlanarPropertiesPage::writeCaption()
{
    CPropertySheet* sheet = GetSheet();
    if (!sheet)
        return;
    if (isMeshTemplate()) {
        sheet->SetTitle(QStringLiteral("Define Meshed Plate Properties"));
        return;
    }
    if (m_prefix)
        return;
    switch (m_mode) {
    case edNew:
        sheet->SetTitle(QStringLiteral("New Plate: %1").arg(m_plate.name()));
        break;
    case edEdit:
        sheet->SetTitle(QStringLiteral("Edit Plate: %1").arg(m_plate.name()));
        break;
    default:
        sheet->SetTitle(QStringLiteral("Edit Plate Group"));
        break;
    }
}

BOOL TPlanarPropertiesPage::OnInitDialog()
{
    m_thickness->SetupControl(IDC_THICKNESS, this, unSmallLength, urPositive);
    if (m_mode == edEditSelected) {
        if (m_sharedThickness > 0.0)
            m_thickness->SetValue(m_sharedThickness);
        else
            m_thickness->SetGroup();
    } else {
        m_thickness->SetValue(ms_thickness);
    }
    // Must be read after the value or group state is set, because OnApply compares against this
    // text to tell whether the user typed something.
    m_shownThickness = m_thickness->text();
    CheckDlgButton(IDC_MEMBRANE, m_plate.isMembraneOnly() ? BST_CHECKED : BST_UNCHECKED);
    if (m_mode == edEditSelected) {
        SetDlgItemText(IDC_NAME, QStringLiteral("Group"));
        EnableDlgItem(IDC_NAME_LABEL, FALSE);
        EnableDlgItem(IDC_NAME, FALSE);
    } else {
        SetDlgItemText(IDC_NAME, m_plate.name());
    }
    if (m_prefix)
        SetDlgItemText(IDC_NAME_LABEL, QStringLiteral("&Prefix:"));
    if (isMeshTemplate()) {
        ShowDlgItem(IDC_NAME_LABEL, FALSE);
        ShowDlgItem(IDC_NAME, FALSE);
    }
    writeCaption();
    return TRUE;
}

// The name is cut to length before the comparison. An unchanged name sets no flag, and a group's
// placeholder text never reaches the plate.
BOOL TPlanarPropertiesPage::OnKillActive()
{
    if (!isMeshTemplate()) {
        const QString name = GetDlgItemText(IDC_NAME).left(kNameLength);
        if (m_mode != edEditSelected && name != m_plate.name()) {
            m_plate.name(name);
            CData::setCopyFlag(CData::flagName, true);
            writeCaption();
        }
    }
    return CBVPropertyPage::OnKillActive();
}

BOOL TPlanarPropertiesPage::OnApply()
{
    // For a group showing 0.5, leaving the field alone or blanking it keeps each plate's
    // thickness; typing 0.75 sets 0.75 for the group. Outside group mode the field is always
    // checked and written.
    const QString text = m_thickness->text().left(kFieldLength).trimmed();
    // A group takes a thickness only when one was typed.
    const bool setThickness = m_mode != edEditSelected || (!text.isEmpty() && m_thickness->text() != m_shownThickness);
    if (setThickness) {
        // Invalid input ends the apply before the plate, the remembered thickness or the flags are
        // touched.
        if (!m_thickness->HasValidData(nullptr, true))
            return FALSE;
        ms_thickness = m_thickness->GetValue();
        m_plate.thickness(ms_thickness);
        CData::setCopyFlag(CPlanar::flagThickness, true);
    }
    m_plate.isMembraneOnly(IsDlgButtonChecked(IDC_MEMBRANE) == BST_CHECKED);
    CData::setCopyFlag(CPlanar::flagMembrane, true);
    return TRUE;
}

// ---------------------------------------------------------------------------------------------

const int TPlanarConnectionPage::smHelpContext[] = {
    IDC_NODE1, 21913, IDC_NODE1 + 1, 21913, IDC_NODE1 + 2, 21913, IDC_NODE1 + 3, 21913, IDC_TRIANGLE, 21914, 0, 0};

// The clicked signal comes from the user, not from setting the check state in code, which is why
// OnInitDialog calls OnTriangle itself.
TPlanarConnectionPage::TPlanarConnectionPage(CPlanar& plate, ETDialog mode)
    : CBVPropertyPage(IDD, QStringLiteral("Connection"), smHelpContext, "plate;connection"), m_plate(plate),
      m_mode(mode)
{
    auto* top = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    for (int i = 0; i < 4; ++i) {
        auto* label = new QLabel(QStringLiteral("Node &%1:").arg(i + 1), this);
        grid->addWidget(SetDlgCtrlID(label, IDC_LABEL1 + i), i, 0);
        auto* list = new QComboBox(this);
        list->setMinimumContentsLength(12);
        label->setBuddy(list);
        grid->addWidget(SetDlgCtrlID(list, IDC_NODE1 + i), i, 1);
    }
    top->addLayout(grid);
    auto* triangle = new QCheckBox(QStringLiteral("&Triangular element"), this);
    top->addWidget(SetDlgCtrlID(triangle, IDC_TRIANGLE));
    top->addStretch(1);
    connect(triangle, &QCheckBox::clicked, this, [this] { OnTriangle(); });
}

BOOL TPlanarConnectionPage::OnInitDialog()
{
    // A group has no common corners to show, so the lists stay empty and disabled.
    if (m_mode == edEditSelected) {
        for (int i = 0; i < 4; ++i) {
            EnableDlgItem(IDC_NODE1 + i, FALSE);
            EnableDlgItem(IDC_LABEL1 + i, FALSE);
        }
        EnableDlgItem(IDC_TRIANGLE, FALSE);
        return TRUE;
    }
    for (int i = 0; i < 4; ++i) {
        auto* list = dlgItem<QComboBox>(IDC_NODE1 + i);
        list->clear();
        // The node id travels with each item as a uint. The search below and the lookup in OnApply
        // rely on that same type.
        for (CNode* n : theModel.nodes(EScope::All))
            list->addItem(n->name(), QVariant::fromValue(uint(n->id())));
        const CNode* corner = m_plate.node(i + 1);
        const int at = corner ? list->findData(QVariant::fromValue(uint(corner->id()))) : -1;
        // A corner without a node, or whose node is not listed, falls back to the first entry; an
        // empty model leaves no selection.
        list->setCurrentIndex(at >= 0 ? at : (list->count() > 0 ? 0 : -1));
    }
    CheckDlgButton(IDC_TRIANGLE, m_plate.nodes() < 4 ? BST_CHECKED : BST_UNCHECKED);
    OnTriangle();
    return TRUE;
}

// Only the fourth corner is switched. Its selection is kept while disabled, so clearing the box
// brings the same node back.
void TPlanarConnectionPage::OnTriangle()
{
    const bool triangle = IsDlgButtonChecked(IDC_TRIANGLE) == BST_CHECKED;
    EnableDlgItem(IDC_NODE1 + 3, !triangle);
    EnableDlgItem(IDC_LABEL1 + 3, !triangle);
}

BOOL TPlanarConnectionPage::OnApply()
{
    if (m_mode != edEditSelected) {
        const int corners = IsDlgButtonChecked(IDC_TRIANGLE) == BST_CHECKED ? 3 : 4;
        for (int i = 0; i < corners; ++i) {
            const auto* list = dlgItem<QComboBox>(IDC_NODE1 + i);
            // With nothing selected, or an id that no longer finds a node, the plate keeps its
            // present corner.
            if (list->currentIndex() >= 0)
                if (CNode* n = modelLookup::node(std::uint32_t(list->currentData().toUInt())))
                    m_plate.node(i + 1, n);
        }
        // Clearing the fourth corner is what makes the plate a triangle; a node left from a former
        // quadrilateral would otherwise remain.
        if (corners == 3)
            m_plate.node(4, nullptr);
    }
    // Relies on the four corner flags having consecutive values starting at flagNode1.
    for (int flag = 0; flag < 4; ++flag)
        CData::setCopyFlag(CPlanar::flagNode1 + flag, true);
    // The area depends on the corners just stored, so this test has to follow the loop above.
    // Writing it as a negated comparison also rejects an area that is not a number. Returning
    // FALSE reports the apply as failed.
    if (m_mode != edEditSelected && !(m_plate.area() > 0.0)) {
        MessageBox(nullptr,
                   QStringLiteral("Your element has zero or negative area! Please check the nodes and their order"),
                   QStringLiteral("Plate Check"), MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    return TRUE;
}
