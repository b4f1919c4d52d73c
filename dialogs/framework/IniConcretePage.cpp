/*
 * Shows the concrete design defaults and writes them back, with no working copy in between:
 * OnInitDialog fills the controls from ini.design(), and OnApply reads the controls straight into
 * the same section. The constructor builds the controls from two tables and ties each one to
 * markModified. Numbers pass through showUnitValue and readUnitValue with the same unit kind in
 * both directions, while the combo boxes translate between list positions and stored values. The
 * controller is told once, after the last value has been taken.
 */
#include "dialogs/framework/IniConcretePage.h"

#include "BVUser/Controller.h"
#include "QMTData/DesignNames.h"
#include "QMTData/Ini.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>
#include <iterator>

// Pairs of a control id and its help number, closed by a pair of zeros.
const int TIniConcretePage::smHelpContext[] = {IDC_SYMMETRIC,
                                               20093,
                                               IDC_SEISMIC,
                                               20085,
                                               IDC_MAIN_FY,
                                               20087,
                                               IDC_STIRRUP_FY,
                                               20091,
                                               IDC_STIRRUP_SIZE,
                                               20092,
                                               IDC_BETA,
                                               20152,
                                               IDC_SPACING,
                                               20089,
                                               IDC_TOP_COVER,
                                               30022,
                                               IDC_BOTTOM_COVER,
                                               30023,
                                               IDC_SUPPORT_WIDTH,
                                               20350,
                                               IDC_LAYERS,
                                               20194,
                                               IDC_OUTSIDE_LAYER,
                                               20198,
                                               IDC_METRIC,
                                               30041,
                                               0,
                                               0};

TIniConcretePage::TIniConcretePage()
    : TIniPage(IDD, QStringLiteral("Design::Concrete"), smHelpContext, "preferences;concrete")
{
    auto* top = new QVBoxLayout(this);
    const std::pair<int, const char*> checks[] = {
        {IDC_SYMMETRIC, "Symmetric stirrups"},
        {IDC_SEISMIC, "High seismic"},
        {IDC_METRIC, "Use metric rebar sizes"},
    };
    // The id is used both for the control and for its handler, so a new row in the table is wired
    // up without further code. OnInitDialog and OnApply still need a line for it.
    for (const auto& [id, text] : checks) {
        top->addWidget(SetDlgCtrlID(new QCheckBox(QString::fromLatin1(text), this), id));
        mapCommand(UINT(id), [this] { markModified(); });
    }
    auto* form = new QFormLayout;
    const std::pair<int, const char*> edits[] = {
        {IDC_MAIN_FY, "Main Fy:"},           {IDC_STIRRUP_FY, "Stirrup Fy:"},
        {IDC_SPACING, "Beam spacing:"},      {IDC_BETA, "Beta (Parme):"},
        {IDC_STIRRUP_SIZE, "Stirrup size:"}, {IDC_TOP_COVER, "Top cover:"},
        {IDC_BOTTOM_COVER, "Bottom cover:"}, {IDC_SUPPORT_WIDTH, "Support widths:"},
        {IDC_LAYERS, "Slab layers:"},        {IDC_OUTSIDE_LAYER, "Outside layer:"},
    };
    for (const auto& [id, text] : edits) {
        // These three ids become combo boxes and the others become edits. The choice must agree
        // with OnInitDialog and OnApply, which look the three up as QComboBox, and it also decides
        // which change notice is mapped below.
        const bool combo = id == IDC_STIRRUP_SIZE || id == IDC_LAYERS || id == IDC_OUTSIDE_LAYER;
        QWidget* control = combo ? static_cast<QWidget*>(new QComboBox(this)) : new QLineEdit(this);
        form->addRow(QString::fromLatin1(text), SetDlgCtrlID(control, id));
        if (combo)
            mapNotify(CBN_SELCHANGE, UINT(id), [this] { markModified(); });
        else
            mapNotify(EN_CHANGE, UINT(id), [this] { markModified(); });
    }
    top->addLayout(form);
    top->addStretch(1);
}

BOOL TIniConcretePage::OnInitDialog()
{
    TIniPage::OnInitDialog();
    const CDesignSection& d = ini.design();
    CheckDlgButton(IDC_SYMMETRIC, d.symmetricStirrups ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_SEISMIC, d.highSeismic ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_METRIC, d.metricRebar ? BST_CHECKED : BST_UNCHECKED);
    showUnitValue(IDC_MAIN_FY, unStress, d.mainFy);
    showUnitValue(IDC_STIRRUP_FY, unStress, d.stirrupFy);
    showUnitValue(IDC_SPACING, unSmallLength, d.concreteBeamSpacing);
    showUnitValue(IDC_BETA, unNumber, d.betaParme, false);
    showUnitValue(IDC_TOP_COVER, unSmallLength, d.topCover);
    showUnitValue(IDC_BOTTOM_COVER, unSmallLength, d.bottomCover);
    showUnitValue(IDC_SUPPORT_WIDTH, unSmallLength, d.supportWidth);
    auto* size = dlgItem<QComboBox>(IDC_STIRRUP_SIZE);
    // Emptied first, so that filling the list again does not double its items; the two lists below
    // do the same.
    size->clear();
    for (int i = 0; i < int(std::size(RebarSizeName)); ++i)
        size->addItem(QString::fromLatin1(RebarSizeName[i]), i);
    // The item data is the index into RebarSizeName. A stored size outside that table is not
    // found, which gives -1 and leaves the box without a selection.
    size->setCurrentIndex(size->findData(d.stirrupSize));
    auto* layers = dlgItem<QComboBox>(IDC_LAYERS);
    layers->clear();
    for (int i = 0; i < 2; ++i)
        layers->addItem(QString::fromLatin1(SlabLayersName[i]), i + 1);
    // Layers are stored counting from 1 and listed from 0: a stored 2 selects position 1, and
    // OnApply adds the 1 again.
    layers->setCurrentIndex(d.slabLayers - 1);
    auto* outside = dlgItem<QComboBox>(IDC_OUTSIDE_LAYER);
    outside->clear();
    for (int i = 0; i < 2; ++i)
        outside->addItem(QString::fromLatin1(OutsideLayerName[i]), i);
    // Position 0 stands for a vertical outside layer and position 1 for the other case. OnApply
    // relies on the same order, so OutsideLayerName must keep it.
    outside->setCurrentIndex(d.outsideLayerVertical ? 0 : 1);
    // Has to follow the filling above, since a change notice raised by it would mark the page as
    // modified.
    m_pageModified = false;
    SetModified(FALSE);
    return TRUE;
}

BOOL TIniConcretePage::OnApply()
{
    // A reference to the live settings and not a copy, which is why values stored before a refusal
    // remain. If the beam spacing is refused, for example, the three switches and both Fy values
    // are already in place, while the settings from beta onwards are still the old ones.
    CDesignSection& d = ini.design();
    d.symmetricStirrups = IsDlgButtonChecked(IDC_SYMMETRIC) == BST_CHECKED;
    d.highSeismic = IsDlgButtonChecked(IDC_SEISMIC) == BST_CHECKED;
    d.metricRebar = IsDlgButtonChecked(IDC_METRIC) == BST_CHECKED;
    // The limits passed here repeat those in the message, so the two have to be changed together;
    // the same goes for the calls below.
    if (!readUnitValue(IDC_MAIN_FY, unStress, 0.1, 100.0,
                       QStringLiteral("Please enter a main Fy between 0.1 and 100.0 ksi (or equivalent)"), d.mainFy))
        return FALSE;
    if (!readUnitValue(IDC_STIRRUP_FY, unStress, 0.1, 100.0,
                       QStringLiteral("Please enter a stirrup Fy between 0.1 and 100.0 ksi (or equivalent)"),
                       d.stirrupFy))
        return FALSE;
    if (!readUnitValue(IDC_SPACING, unSmallLength, 6.0, 200.0,
                       QStringLiteral("Please enter a beam spacing between 6.0 and 200.0 in (or equivalent)"),
                       d.concreteBeamSpacing))
        return FALSE;
    if (!readUnitValue(IDC_BETA, unNumber, 0.5, 1.0, QStringLiteral("Please enter a beta parme between 0.5 and 1.0"),
                       d.betaParme))
        return FALSE;
    // Without a selection the stored size is kept, so a size that OnInitDialog could not find in
    // the list survives an Apply.
    if (const auto* size = dlgItem<QComboBox>(IDC_STIRRUP_SIZE); size->currentIndex() >= 0)
        d.stirrupSize = size->currentData().toInt();
    if (!readUnitValue(IDC_TOP_COVER, unSmallLength, 1.0, 5.0,
                       QStringLiteral("Please enter a top cover between 1.0 and 5.0"), d.topCover))
        return FALSE;
    if (!readUnitValue(IDC_BOTTOM_COVER, unSmallLength, 1.0, 5.0,
                       QStringLiteral("Please enter a bottom cover between 1.0 and 5.0"), d.bottomCover))
        return FALSE;
    if (!readUnitValue(IDC_SUPPORT_WIDTH, unSmallLength, 1.0, 100.0,
                       QStringLiteral("Please enter a support width between 1.0 and 100.0"), d.supportWidth))
        return FALSE;
    if (const auto* layers = dlgItem<QComboBox>(IDC_LAYERS); layers->currentIndex() >= 0)
        d.slabLayers = layers->currentIndex() + 1;
    // Without the test for a selection, -1 would compare unequal to 0 and be stored as not
    // vertical.
    if (const auto* outside = dlgItem<QComboBox>(IDC_OUTSIDE_LAYER); outside->currentIndex() >= 0)
        d.outsideLayerVertical = outside->currentIndex() == 0;
    // Reached only when no value was refused. After a refusal the controller is not told and the
    // page stays marked as modified.
    theController.haveNewIniValues();
    m_pageModified = false;
    return TRUE;
}
