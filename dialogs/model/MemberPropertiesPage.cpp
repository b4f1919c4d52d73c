/*
 * Shows twelve section and member figures, from area to weight, in boxes that cannot be edited.
 * The constructor reads the values and builds the grid, OnInitDialog gives each box its unit, and
 * OnSetActive refreshes and displays the values. It then greys the labels of figures that play no
 * part in the structure's allowed displacements. Box ids, labels with units, values and controls
 * sit in parallel arrays joined by one index, so they must keep the same order.
 */
#include "dialogs/model/MemberPropertiesPage.h"

#include "QMTCore/gui/UnitsEditCtrl.h"
#include "QMTData/Direction.h"
#include "QMTData/Member.h"
#include "QMTData/Model.h"
#include "QMTData/Structure.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

// The order is shared with kBoxInfo and with the list in readValues; the first six fill the left
// half of the grid.
const int TMemberPropertiesPage::smBoxes[kBoxes] = {IDC_AREA,    IDC_SHEAR_Y,  IDC_SHEAR_Z, IDC_TORSION,
                                                    IDC_IY,      IDC_IZ,       IDC_SZ_PLUS, IDC_SZ_MINUS,
                                                    IDC_SY_PLUS, IDC_SY_MINUS, IDC_LENGTH,  IDC_WEIGHT};

const int TMemberPropertiesPage::smHelpContext[] = {
    IDC_AREA,    21560, IDC_SHEAR_Y,  21561, IDC_SHEAR_Z, 21561, IDC_TORSION,  21562,
    IDC_IY,      21563, IDC_IZ,       21563, IDC_SZ_PLUS, 21564, IDC_SZ_MINUS, 21564,
    IDC_SY_PLUS, 21564, IDC_SY_MINUS, 21564, IDC_LENGTH,  21565, IDC_WEIGHT,   21566,
    0,           0};

namespace {

struct Box
{
    const char* label;
    ETUnit unit;
};

// One entry per id in smBoxes, in the same order. A shifted entry would show a figure under the
// wrong label and in the wrong unit.
const Box kBoxInfo[TMemberPropertiesPage::kBoxes] = {{"&Area, Ax:", unSectionArea},
                                                     {"S&hear area y:", unSectionArea},
                                                     {"&Shear area z:", unSectionArea},
                                                     {"&Torsion, J:", unMomentOfInertia},
                                                     {"I&nertia, Iy:", unMomentOfInertia},
                                                     {"&Inertia, Iz:", unMomentOfInertia},
                                                     {"S&z (+y):", unSectionModulus},
                                                     {"S&z (-y):", unSectionModulus},
                                                     {"S&y (+z):", unSectionModulus},
                                                     {"S&y (-z):", unSectionModulus},
                                                     {"Length, L:", unLength},
                                                     {"Weight, W:", unForce}};

} // namespace

TMemberPropertiesPage::TMemberPropertiesPage(CMember& member, ETDialog mode)
    : CBVPropertyPage(IDD, QStringLiteral("Properties"), smHelpContext, "member;properties"), m_member(member),
      m_mode(mode)
{
    // Mode 1 shows the section it is given too.
    readValues();
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    for (int i = 0; i < kBoxes; ++i) {
        auto* l = new QLabel(QString::fromLatin1(kBoxInfo[i].label), this);
        m_box[i] = new CUnitsEditCtrl(1, this);
        l->setBuddy(m_box[i]);
        // Entries 0 to 5 use columns 0 and 1, the rest columns 2 and 3. Entry 7, for example, puts
        // its label in row 1, column 2 and its box in column 3.
        const int row = i < 6 ? i : i - 6, column = i < 6 ? 0 : 2;
        grid->addWidget(SetDlgCtrlID(l, labelOf(smBoxes[i])), row, column);
        grid->addWidget(SetDlgCtrlID(m_box[i], smBoxes[i]), row, column + 1);
    }
    layout->addLayout(grid);
    auto* note =
        new QLabel(QStringLiteral("Inertias change with local axes to show rotation, section moduli do not."), this);
    note->setWordWrap(true);
    layout->addWidget(SetDlgCtrlID(note, IDC_NOTE));
    layout->addStretch(1);
}

// Takes the section figures from property 1 alone. The section moduli are asked for as 2, 3, 0, 1
// because the boxes list Sz before Sy, while the inertias run 0, 1, 2 for J, Iy and Iz.
void TMemberPropertiesPage::readValues()
{
    const CProperty& p = m_member.property(1);
    const double values[kBoxes] = {p.area(0),
                                   p.shearArea(1),
                                   p.shearArea(2),
                                   p.momentOfInertia(0),
                                   p.momentOfInertia(1),
                                   p.momentOfInertia(2),
                                   p.principalSectionModulus(2),
                                   p.principalSectionModulus(3),
                                   p.principalSectionModulus(0),
                                   p.principalSectionModulus(1),
                                   m_member.length(),
                                   m_member.weight()};
    std::copy(values, values + kBoxes, m_value);
}

BOOL TMemberPropertiesPage::OnInitDialog()
{
    CBVPropertyPage::OnInitDialog();
    for (int i = 0; i < kBoxes; ++i)
        m_box[i]->SetupControl(smBoxes[i], m_box[i]->parentWidget(), kBoxInfo[i].unit, urPositive);
    return TRUE;
}

BOOL TMemberPropertiesPage::OnSetActive()
{
    // Reading again at each activation picks up changes made to the member since the last one. For
    // a section of type eptUser the values from the last read stay on show.
    if (m_member.property(1).type() != eptUser)
        readValues();
    for (int i = 0; i < kBoxes; ++i)
        m_box[i]->SetValue(m_value[i]);
    if (m_mode == edEditSelected) {
        bool same = true;
        // Comparing each member with the one before is enough: if all neighbours are equal, all
        // sections are equal. With one member or none selected, nothing is compared and the values
        // stay.
        const CMember* previous = nullptr;
        for (const CElement* e : theModel.elements(eeMember, EScope::Selected)) {
            const auto* m = static_cast<const CMember*>(e);
            if (previous && !(m->property(1) == previous->property(1))) {
                same = false;
                break;
            }
            previous = m;
        }
        // One differing section is enough to switch all twelve boxes to the group display.
        if (!same)
            for (CUnitsEditCtrl* box : m_box)
                box->SetGroup();
    }
    // The boxes are disabled in every mode, so whether a figure matters to the structure can only
    // be shown on its label.
    for (int id : smBoxes)
        EnableDlgItem(id, FALSE);
    // Sets the labels only. Length and weight belong to no direction, so they are not passed here
    // and their labels stay as they are.
    const auto grey = [this](int direction, std::initializer_list<int> boxes) {
        const bool used = theStructure.canMembersDisplace(direction);
        for (int id : boxes)
            EnableDlgItem(labelOf(id), used);
    };
    grey(edX, {IDC_AREA});
    grey(edY, {IDC_SHEAR_Y});
    grey(edZ, {IDC_SHEAR_Z});
    grey(edRX, {IDC_TORSION});
    // Inertia and section moduli go with the rotation about their own axis: if members cannot
    // rotate about y, the labels of Iy and both Sy values turn grey.
    grey(edRY, {IDC_IY, IDC_SY_PLUS, IDC_SY_MINUS});
    grey(edRZ, {IDC_IZ, IDC_SZ_PLUS, IDC_SZ_MINUS});
    return CBVPropertyPage::OnSetActive();
}
