/*
 * Shows one element's material in a property page and lets the user pick another from the material
 * database. Values run from the material through static remembered fields into the edit boxes;
 * redisplay() does this and, for members, also writes the cracked-stiffness percentages back to
 * the element as factors. Changes go straight into the element passed in, not into a copy held by
 * the page. setMaterialFromShape() changes the material from outside, leaves the redraw to the
 * next activation and locks the choice. OnApply() runs redisplay() once more with validation, then
 * sets copy flags on the element.
 */
#include "dialogs/model/MaterialPage.h"

#include "QMTCore/gui/UnitsEditCtrl.h"
#include "QMTData/DBMaterial.h"
#include "QMTData/Element.h"
#include "QMTData/Material.h"
#include "QMTData/MaterialDatabase.h"
#include "QMTData/Member.h"
#include "QMTData/Model.h"
#include "QMTData/Project.h"
#include "QMTData/Structure.h"
#include "QMTData/gui/MaterialTreeDlg.h"
#include "toolkit/core/MessageBox.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <functional>

namespace {

// The round colour swatch of the material (an owner-drawn button).
class CColorSwatch : public QPushButton
{
public:
    // Takes a function instead of a colour, so each paint asks for the current one and update() is
    // enough after a material change.
    CColorSwatch(std::function<std::uint32_t()> color, QWidget* parent) : QPushButton(parent), m_color(std::move(color))
    {
        setFixedSize(28, 28);
        setFlat(true);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter dc(this);
        dc.setRenderHint(QPainter::Antialiasing, true);
        const std::uint32_t rgb = m_color();
        dc.setPen(Qt::black);
        // The colour is packed with red highest: 0xFF8000 gives red 255, green 128, blue 0. Bits
        // above the lowest 24 are masked off.
        dc.setBrush(QColor(int(rgb >> 16) & 0xFF, int(rgb >> 8) & 0xFF, int(rgb) & 0xFF));
        // The inset of one pixel keeps the outline inside the widget.
        dc.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
    }

private:
    std::function<std::uint32_t()> m_color;
};

const QString kMaterialLocked = QStringLiteral(
    "The material cannot be modified.\n\nThe shape you have chosen on the Shape page is composite\nand hence its "
    "properties are based on the E value of the\ncurrent material.  Changing to a material with a different\nE value "
    "would render the properties inaccurate.");

} // namespace

// Static, so the values outlive a page and pass to the next one. The same start values stand in
// resetRemembered(), and the two lists must change together.
double TMaterialPage::ms_strength = 4.0;
double TMaterialPage::ms_modulus = 29000;
double TMaterialPage::ms_poisson = 0.3;
double TMaterialPage::ms_density = 0.08681;
double TMaterialPage::ms_thermal = 5e-07;
double TMaterialPage::ms_e2 = 10000;
double TMaterialPage::ms_yield = 36;
// In the order Iz, Iy, J, as are m_percent and the id arrays.
double TMaterialPage::ms_percent[3] = {100, 100, 100};
// The project the remembered values belong to; a page opened under another project resets them.
std::int64_t TMaterialPage::ms_projectId = -1;

const int TMaterialPage::smHelpContext[] = {IDC_MODULUS, 21540, IDC_POISSON, 21541, IDC_DENSITY, 21542,
                                            IDC_THERMAL, 21543, IDC_IZ,      21544, IDC_IY,      21545,
                                            IDC_J,       21546, 0,           0};

void TMaterialPage::resetRemembered()
{
    ms_strength = 4.0;
    ms_modulus = 29000;
    ms_poisson = 0.3;
    ms_density = 0.08681;
    ms_thermal = 5e-07;
    ms_e2 = 10000;
    ms_yield = 36;
    ms_percent[0] = ms_percent[1] = ms_percent[2] = 100;
    ms_projectId = -1;
}

// The element is held by reference and must outlive the page. Any kind other than Plate counts as
// Member.
TMaterialPage::TMaterialPage(CElement& element, ETDialog mode, int kind)
    : CBVPropertyPage(IDD, QStringLiteral("Material"), smHelpContext, "material"), m_element(element), m_mode(mode),
      m_kind(kind == Plate ? Plate : Member)
{
    if (std::int64_t(theProject.id()) != ms_projectId) {
        const std::int64_t id = std::int64_t(theProject.id());
        resetRemembered();
        // Stored after the reset, which puts the id back to -1; the other way round every new page
        // would reset the values again.
        ms_projectId = id;
    }
    // Editing starts from the element's own values; in other modes the remembered ones stand at
    // this point.
    if (m_mode == edEdit || m_mode == edEditSelected) {
        const CMaterial& m = m_element.material();
        ms_strength = m.concreteStrength();
        ms_modulus = m.modulusOfElasticity();
        ms_poisson = m.poissonRatio();
        ms_density = m.weightDensity();
        ms_thermal = m.thermalCoefficient();
        ms_e2 = m.bilinearModulusOfElasticity();
        ms_yield = m.bilinearYieldStress();
        // Both tests are needed: the element must be a member and the page must have been opened
        // for one.
        if (auto* member = dynamic_cast<CMember*>(&m_element); member && isMember()) {
            const CProperty& p = member->property(1);
            // Factor indexes run opposite to the percentages: factor 2 is Iz, 1 is Iy and 0 is J.
            // A factor of 0.35 becomes 35.
            ms_percent[0] = p.stiffnessFactor(2) * 100;
            ms_percent[1] = p.stiffnessFactor(1) * 100;
            ms_percent[2] = p.stiffnessFactor(0) * 100;
        }
    }

    auto* layout = new QVBoxLayout(this);
    auto* nameRow = new QHBoxLayout;
    auto* name = new QLineEdit(this);
    name->setReadOnly(true);
    nameRow->addWidget(SetDlgCtrlID(name, IDC_NAME), 1);
    nameRow->addWidget(SetDlgCtrlID(new QPushButton(QStringLiteral("..."), this), IDC_CHOOSE));
    m_swatch = new CColorSwatch([this] { return material().color(); }, this);
    nameRow->addWidget(SetDlgCtrlID(m_swatch, IDC_COLOR));
    layout->addLayout(nameRow);
    connect(dlgItem<QPushButton>(IDC_CHOOSE), &QPushButton::clicked, this, [this] { onChoose(); });

    auto* grid = new QGridLayout;
    // Builds one label and edit box. A labelId of 0 leaves the label without an id, for labels
    // that are not enabled or disabled later. The box gets its unit and range in OnInitDialog().
    const auto row = [&](int r, const QString& text, int id, int labelId) {
        auto* l = new QLabel(text, this);
        if (labelId)
            SetDlgCtrlID(l, labelId);
        auto* edit = new CUnitsEditCtrl(1, this);
        l->setBuddy(edit);
        grid->addWidget(l, r, 0);
        grid->addWidget(SetDlgCtrlID(edit, id), r, 1);
        return edit;
    };
    m_modulus = row(0, QStringLiteral("&Elastic modulus:"), IDC_MODULUS, 0);
    m_poisson = row(1, QStringLiteral("&Poisson ratio:"), IDC_POISSON, 0);
    m_density = row(2, QStringLiteral("&Density:"), IDC_DENSITY, 0);
    m_thermal = row(3, QStringLiteral("&Thermal coefficient:"), IDC_THERMAL, 0);
    m_strength = row(4, QStringLiteral("&Strength:"), IDC_STRENGTH, IDC_STRENGTH_LABEL);
    grid->addWidget(SetDlgCtrlID(new QCheckBox(QStringLiteral("Concrete/Masonry"), this), IDC_CONCRETE), 5, 1);
    layout->addLayout(grid);

    auto* bilinear = new QGroupBox(QStringLiteral("Bilinear Properties"), this);
    auto* bilinearGrid = new QGridLayout(bilinear);
    bilinearGrid->addWidget(SetDlgCtrlID(new QCheckBox(QStringLiteral("Bilinear"), bilinear), IDC_BILINEAR), 0, 0, 1,
                            2);
    const auto bilinearRow = [&](int r, const QString& text, int id, int labelId) {
        auto* l = new QLabel(text, bilinear);
        // The parent is the group box and not the page, which is why OnInitDialog() passes each
        // box's own parentWidget() to SetupControl().
        auto* edit = new CUnitsEditCtrl(1, bilinear);
        bilinearGrid->addWidget(SetDlgCtrlID(l, labelId), r, 0);
        bilinearGrid->addWidget(SetDlgCtrlID(edit, id), r, 1);
        return edit;
    };
    m_e2 = bilinearRow(1, QStringLiteral("E2:"), IDC_E2, IDC_E2_LABEL);
    m_yield = bilinearRow(2, QStringLiteral("Yield Stress:"), IDC_YIELD, IDC_YIELD_LABEL);
    layout->addWidget(SetDlgCtrlID(bilinear, IDC_BILINEAR_GROUP));

    auto* cracked = new QGroupBox(QStringLiteral("Cracked Stiffness:"), this);
    auto* crackedGrid = new QGridLayout(cracked);
    const char* texts[3] = {"I&z:", "I&y:", "&J,a:"};
    const int ids[3] = {IDC_IZ, IDC_IY, IDC_J};
    const int labels[3] = {IDC_IZ_LABEL, IDC_IY_LABEL, IDC_J_LABEL};
    const int percents[3] = {IDC_IZ_PERCENT, IDC_IY_PERCENT, IDC_J_PERCENT};
    for (int i = 0; i < 3; ++i) {
        auto* l = new QLabel(QString::fromLatin1(texts[i]), cracked);
        m_percent[i] = new CUnitsEditCtrl(1, cracked);
        l->setBuddy(m_percent[i]);
        crackedGrid->addWidget(SetDlgCtrlID(l, labels[i]), i, 0);
        crackedGrid->addWidget(SetDlgCtrlID(m_percent[i], ids[i]), i, 1);
        crackedGrid->addWidget(SetDlgCtrlID(new QLabel(QStringLiteral("%"), cracked), percents[i]), i, 2);
    }
    layout->addWidget(SetDlgCtrlID(cracked, IDC_CRACKED_GROUP));
    layout->addStretch(1);
}

// Defined here, where CDBMaterial is a complete type, because destroying what m_dbMaterial owns
// needs it.
TMaterialPage::~TMaterialPage() = default;

// Gives write access to the element's own material, so a change through it takes effect at once.
CMaterial& TMaterialPage::material()
{
    return m_element.non_const_material();
}

BOOL TMaterialPage::OnInitDialog()
{
    CBVPropertyPage::OnInitDialog();
    // Unit and range are set up for each box before its value goes in.
    m_modulus->SetupControl(IDC_MODULUS, m_modulus->parentWidget(), unStress, urPositive);
    m_poisson->SetupControl(IDC_POISSON, m_poisson->parentWidget(), unNumber, urAny);
    // Replaces the open range with the one for Poisson's ratio, -1 to 0.5, which takes in negative
    // values.
    m_poisson->ChangeRange(-1.0, 0.5);
    m_density->SetupControl(IDC_DENSITY, m_density->parentWidget(), unWeightDensity, urPositive);
    m_thermal->SetupControl(IDC_THERMAL, m_thermal->parentWidget(), unThermalCoefficient, urPositive);
    m_strength->SetupControl(IDC_STRENGTH, m_strength->parentWidget(), unStress, urPositive);
    m_e2->SetupControl(IDC_E2, m_e2->parentWidget(), unStress, urPositive);
    m_yield->SetupControl(IDC_YIELD, m_yield->parentWidget(), unStress, urPositive);
    m_modulus->SetValue(ms_modulus);
    m_poisson->SetValue(ms_poisson);
    m_density->SetValue(ms_density);
    m_thermal->SetValue(ms_thermal);
    m_strength->SetValue(ms_strength);
    m_e2->SetValue(ms_e2);
    m_yield->SetValue(ms_yield);

    const int crackedIds[] = {IDC_CRACKED_GROUP, IDC_IZ_LABEL,   IDC_IY_LABEL, IDC_J_LABEL, IDC_IZ, IDC_IY, IDC_J,
                              IDC_IZ_PERCENT,    IDC_IY_PERCENT, IDC_J_PERCENT};
    // For a plate the percentage boxes are hidden and never set up, so code that touches m_percent
    // must test isMember() first.
    if (!isMember()) {
        for (int id : crackedIds) {
            ShowDlgItem(id, FALSE);
            EnableDlgItem(id, FALSE);
        }
    } else {
        m_percent[0]->SetupControl(IDC_IZ, m_percent[0]->parentWidget(), unNumber, urAny);
        m_percent[1]->SetupControl(IDC_IY, m_percent[1]->parentWidget(), unNumber, urAny);
        m_percent[2]->SetupControl(IDC_J, m_percent[2]->parentWidget(), unNumber, urAny);
        for (int i = 0; i < 3; ++i) {
            m_percent[i]->ChangeRange(0.0, 100.0);
            m_percent[i]->SetValue(ms_percent[i]);
        }
        // Follows the values set above, as it may replace them with 100.
        applyStiffnessRules();
    }
    // Hidden for both kinds. redisplay() may enable some of these again but does not show them.
    for (int id : {IDC_BILINEAR_GROUP, IDC_BILINEAR, IDC_E2, IDC_YIELD, IDC_E2_LABEL, IDC_YIELD_LABEL}) {
        ShowDlgItem(id, FALSE);
        EnableDlgItem(id, FALSE);
    }
    // edEditSelected is filled in OnSetActive() instead, since its name box depends on the whole
    // selection.
    if (m_mode == edNew || m_mode == edEdit) {
        SetDlgItemText(IDC_NAME, material().name());
        redisplay(false);
    }
    return TRUE;
}

// Answers false only with validate set and an enabled percentage box holding invalid data. By then
// the remembered values and boxes are refreshed, but the stiffness factors are not written.
bool TMaterialPage::redisplay(bool validate)
{
    // Cleared first, as this call does the redraw that was put off.
    m_refresh = false;
    CMaterial& m = material();
    SetDlgItemText(IDC_NAME, m.name());
    ms_modulus = m.modulusOfElasticity();
    ms_poisson = m.poissonRatio();
    ms_density = m.weightDensity();
    ms_thermal = m.thermalCoefficient();
    const bool concrete = m.isConcrete() || m.isMasonry();
    // For other materials the box goes on showing the last remembered strength; the bilinear
    // values below work the same way.
    if (concrete)
        ms_strength = m.concreteStrength();
    if (m.isBilinear()) {
        ms_e2 = m.bilinearModulusOfElasticity();
        ms_yield = m.bilinearYieldStress();
    }
    if (isMember()) {
        // Masonry also enables the stiffness boxes here, but applyStiffnessRules() below tests
        // isConcrete() alone and disables them again.
        for (int id : {IDC_STRENGTH_LABEL, IDC_STRENGTH, IDC_IZ, IDC_IY, IDC_J}) {
            if (id == IDC_STRENGTH_LABEL || id == IDC_STRENGTH)
                ShowDlgItem(id, TRUE);
            EnableDlgItem(id, concrete);
        }
        for (int id : {IDC_E2, IDC_YIELD, IDC_E2_LABEL, IDC_YIELD_LABEL})
            EnableDlgItem(id, m.isBilinear());
    } else {
        for (int id : {IDC_E2, IDC_STRENGTH, IDC_IZ, IDC_IY, IDC_J})
            EnableDlgItem(id, FALSE);
    }
    // These four follow from the chosen material, so they are shown but cannot be edited.
    for (int id : {IDC_MODULUS, IDC_POISSON, IDC_DENSITY, IDC_THERMAL})
        EnableDlgItem(id, FALSE);
    m_modulus->SetValue(ms_modulus);
    m_poisson->SetValue(ms_poisson);
    m_density->SetValue(ms_density);
    m_thermal->SetValue(ms_thermal);
    m_e2->SetValue(ms_e2);
    m_yield->SetValue(ms_yield);
    m_strength->SetValue(ms_strength);
    CheckDlgButton(IDC_CONCRETE, m.isConcrete() ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_BILINEAR, m.isBilinear() ? BST_CHECKED : BST_UNCHECKED);
    m_swatch->update();

    if (!isMember())
        return true;
    // Runs before validation, which looks at enabled boxes only, so a box disabled here cannot
    // block the page.
    applyStiffnessRules();
    if (validate)
        for (CUnitsEditCtrl* box : {m_percent[1], m_percent[0], m_percent[2]})
            if (box->isEnabled() && !box->HasValidData(nullptr, true))
                return false;
    // A box with invalid data leaves its remembered percentage unchanged, so the factors below are
    // computed from valid numbers even without validation.
    if (m.isConcrete()) {
        for (int i = 0; i < 3; ++i)
            if (m_percent[i]->HasValidData())
                ms_percent[i] = m_percent[i]->GetValue();
    } else {
        ms_percent[0] = ms_percent[1] = ms_percent[2] = 100;
    }
    // Back from percent to factor: 35 becomes 0.35.
    const double fz = ms_percent[0] / 100, fy = ms_percent[1] / 100, fx = ms_percent[2] / 100;
    // Happens on each redisplay() of a member that gets this far, not just on apply. The cast
    // relies on the page kind matching the element's class.
    static_cast<CMember&>(m_element).changePropertyAttributes(nullptr, &fz, &fy, &fx);
    return true;
}

void TMaterialPage::applyStiffnessRules()
{
    // Cracked stiffness applies to concrete alone; other materials are put back to 100, the full
    // stiffness.
    const bool concrete = material().isConcrete();
    if (!concrete)
        for (int i = 0; i < 3; ++i) {
            ms_percent[i] = 100;
            m_percent[i]->SetValue(100);
        }
    // Sets all boxes by material first; the tests below only take boxes away, so they must come
    // after.
    for (int id : {IDC_IZ, IDC_IY, IDC_J, IDC_IZ_LABEL, IDC_IY_LABEL, IDC_J_LABEL, IDC_IZ_PERCENT, IDC_IY_PERCENT,
                   IDC_J_PERCENT})
        EnableDlgItem(id, concrete);
    const auto disable = [this](std::initializer_list<int> ids) {
        for (int id : ids)
            EnableDlgItem(id, FALSE);
    };
    // A stiffness that the structure's allowed displacements leave unused is not offered: without
    // rotation about Z, the Iz box is disabled.
    if (!theStructure.canMembersDisplace(edRZ))
        disable({IDC_IZ_LABEL, IDC_IZ, IDC_IZ_PERCENT});
    if (!theStructure.canMembersDisplace(edRY))
        disable({IDC_IY_LABEL, IDC_IY, IDC_IY_PERCENT});
    // One box serves both J and a, so it is disabled only when neither rotation about X nor
    // displacement along X is possible.
    if (!theStructure.canMembersDisplace(edRX) && !theStructure.canMembersDisplace(edX))
        disable({IDC_J_LABEL, IDC_J, IDC_J_PERCENT});
}

BOOL TMaterialPage::OnSetActive()
{
    if (m_mode == edEditSelected) {
        bool same = true;
        const CMaterial* previous = nullptr;
        const int kind = isMember() ? eeMember : eePlanar;
        // Comparing each material with the one before is enough to find a difference, and the
        // first one ends the loop. With no selected elements, same stays true and the page's own
        // material gives the name.
        for (const CElement* e : theModel.elements(kind, EScope::Selected)) {
            if (previous && !(e->material() == *previous)) {
                same = false;
                break;
            }
            previous = &e->material();
        }
        if (!m_changed)
            m_offeredName = same ? material().name() : QStringLiteral("<< varies >>");
        else
            m_offeredName = QStringLiteral("<< varies >>");
        // redisplay() writes the material's own name into the box, so the offered name has to be
        // written after it.
        if (!m_changed || m_refresh)
            redisplay(false);
        // The name box says whether the selected elements share the material until one is chosen.
        if (!m_changed)
            SetDlgItemText(IDC_NAME, m_offeredName);
    } else if (m_refresh) {
        // Draws a material that setMaterialFromShape() set since the last redraw.
        redisplay(false);
    }
    return CBVPropertyPage::OnSetActive();
}

BOOL TMaterialPage::OnApply()
{
    // FALSE stops the apply when a percentage is invalid, before a copy flag is set.
    if (!redisplay(true))
        return FALSE;
    // In edEditSelected mode flag 300 is set only once a material has been chosen; flag 721 is set
    // in each mode.
    if (m_mode != edEditSelected || m_changed)
        m_element.setCopyFlag(300, true);
    m_element.setCopyFlag(721, true);
    return TRUE;
}

void TMaterialPage::onChoose()
{
    if (m_locked) {
        AfxMessageBox(kMaterialLocked, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    MatDB::CMaterialTreeDlg dlg(MatDB::g_MaterialDatabase, 1, MatDB::mpsAnalysis, nullptr, QString());
    // Opens the tree at the current material.
    dlg.SetSelection(material().GetDBMaterialPath(true));
    // OK with no material picked is treated like Cancel.
    if (dlg.DoModal() != IDOK || !dlg.GetMaterial())
        return;
    m_categoryPath = dlg.GetCategoryPath();
    material().SetupFromDBMaterial(*dlg.GetMaterial());
    // The dialog is local, so its material is copied for use after it closes.
    m_dbMaterial = std::make_unique<MatDB::CDBMaterial>(*dlg.GetMaterial());
    // Follows SetupFromDBMaterial(), because it reads the values back from the element's material.
    redisplay(false);
    // From now on OnSetActive() no longer offers the selection's name, and OnApply() sets flag 300
    // in edEditSelected mode too.
    m_changed = true;
    m_swatch->update();
}

void TMaterialPage::setMaterialFromShape(const MatDB::CDBMaterial& dbMaterial)
{
    material().SetupFromDBMaterial(dbMaterial);
    m_changed = true;
    // No control is touched here; this flag makes the next OnSetActive() redraw them.
    m_refresh = true;
    // While set, onChoose() shows the locked message instead of the tree.
    m_locked = true;
}
