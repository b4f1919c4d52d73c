/*
 * Builds a preferences page that edits working copies of the default spring, member and plate and
 * stores them only when the page is applied. The constructor loads the working copies. Each of the
 * three sheet handlers then edits a further local copy, and on OK puts it back and raises a
 * changed flag for that kind. OnApply stores just the kinds whose flag is up, so an edit passes
 * two gates: OK in its sheet, then apply on the page. The summary texts are written from the
 * working copies, so they show edits that are not stored yet.
 */
#include "dialogs/model/IniDataPage.h"

#include "BVUser/Controller.h"
#include "QMTCore/Units.h"
#include "QMTData/Ini.h"
#include "dialogs/framework/PropertySheet.h"
#include "dialogs/model/MaterialPage.h"
#include "dialogs/model/MemberShapePage.h"
#include "dialogs/model/PlanarPages.h"
#include "dialogs/model/SpringPages.h"
#include "toolkit/core/MessageBox.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Pairs of control id and help number, closed by a pair of zeros; a new pair goes before the
// zeros.
const int TIniDataPage::smHelpContext[] = {
    IDC_NODE_PREFIX, 20428, IDC_SPRING_DEFAULTS, 20440, IDC_MEMBER_DEFAULTS, 20427, IDC_PLATE_DEFAULTS, 20430, 0, 0};

namespace {
// Indexed by the number FindStandardSpringDirection() answers, so the order is fixed. Entry 0 also
// serves for any number outside 0 to 8.
const char* const kOrientation[] = {"Other", "+X", "-X", "+Y", "-Y", "+X-Y", "-X-Y", "+Z", "-Z"};
// PSH_NOAPPLYNOW leaves out the Apply button, so a sheet ends by OK or Cancel and its scratch
// object is taken whole or not at all.
constexpr DWORD kDefaultSheetFlags = PSH_PROPSHEETPAGE | PSH_NOAPPLYNOW | PSH_HASHELP;
} // namespace

TIniDataPage::TIniDataPage() : TIniPage(IDD, QStringLiteral("Behavior::Data"), smHelpContext, "preferences;data")
{
    // Loaded here rather than in OnInitDialog(), so scratchSpring() and scratchMember() answer
    // real defaults even before the page is shown.
    ini.data().defaultSpring(m_spring);
    ini.data().defaultMember(m_member);
    ini.data().defaultPlanar(m_planar);

    auto* top = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    auto* prefix = new QLineEdit(this);
    // The same limit that OnApply() cuts the text to.
    prefix->setMaxLength(CDataSection::kNameLength);
    form->addRow(QStringLiteral("&Node name prefix:"), SetDlgCtrlID(prefix, IDC_NODE_PREFIX));
    top->addLayout(form);
    auto* grid = new QGridLayout;
    const struct
    {
        int button, summary;
        const char* text;
    } rows[] = {{IDC_SPRING_DEFAULTS, IDC_SPRING_SUMMARY, "&Spring Defaults..."},
                {IDC_MEMBER_DEFAULTS, IDC_MEMBER_SUMMARY, "&Member Defaults..."},
                {IDC_PLATE_DEFAULTS, IDC_PLATE_SUMMARY, "&Plate Defaults..."}};
    int r = 0;
    for (const auto& row : rows) {
        grid->addWidget(addButton(row.button, QString::fromLatin1(row.text)), r, 0, Qt::AlignTop);
        auto* summary = new QLabel(this);
        summary->setWordWrap(true);
        // r moves on only here, after the button above has used it, so a button and its summary
        // share a grid row.
        grid->addWidget(SetDlgCtrlID(summary, row.summary), r++, 1);
    }
    grid->setColumnStretch(1, 1);
    top->addLayout(grid);
    top->addWidget(SetDlgCtrlID(
        new QCheckBox(QStringLiteral("&Always use default values.  Clear this box to use 'last edited' values."), this),
        IDC_ALWAYS_DEFAULTS));
    top->addStretch(1);

    mapCommand(IDC_SPRING_DEFAULTS, [this] { OnSpringDefaults(); });
    mapCommand(IDC_MEMBER_DEFAULTS, [this] { OnMemberDefaults(); });
    mapCommand(IDC_PLATE_DEFAULTS, [this] { OnPlateDefaults(); });
    // The check box and the prefix only mark the page modified; their values are read from the
    // controls in OnApply().
    mapCommand(IDC_ALWAYS_DEFAULTS, [this] { markModified(); });
    mapNotify(EN_CHANGE, IDC_NODE_PREFIX, [this] { markModified(); });
}

BOOL TIniDataPage::OnInitDialog()
{
    TIniPage::OnInitDialog();
    SetDlgItemText(IDC_NODE_PREFIX, smPrefix[pkNode]);
    // The box is the inverse of the stored flag: useLastEdited true shows it cleared.
    CheckDlgButton(IDC_ALWAYS_DEFAULTS, ini.data().useLastEdited ? BST_UNCHECKED : BST_CHECKED);
    // Comes last, because setting the prefix text above may run the change handler that marks the
    // page modified.
    m_pageModified = false;
    return TRUE;
}

BOOL TIniDataPage::OnSetActive()
{
    writeSummaries();
    return TIniPage::OnSetActive();
}

void TIniDataPage::writeSummaries()
{
    // The three direction cosines become an index into kOrientation: 3 reads "+Y", while -1 or 9
    // falls back to "Other".
    const int direction = FindStandardSpringDirection(m_spring.cosine(0), m_spring.cosine(1), m_spring.cosine(2));
    // A rotational spring has its stiffness in another unit than a displacement spring, so the
    // unit must follow the type.
    const ETUnit stiffness = m_spring.isRotational() ? unRotationalStiffness : unForcePerLength;
    SetDlgItemText(
        IDC_SPRING_SUMMARY,
        QStringLiteral("Prefix: %1, Stiffness: %2,\nType: %3, Orientation: %4")
            .arg(m_spring.name(),
                 m_spring.isInfinite() ? QStringLiteral("Infinite") : Units::show(stiffness, m_spring.stiffness()),
                 m_spring.isRotational() ? QStringLiteral("Rotational") : QStringLiteral("Displacement"),
                 QString::fromLatin1(kOrientation[direction >= 0 && direction <= 8 ? direction : 0])));
    SetDlgItemText(IDC_MEMBER_SUMMARY,
                   QStringLiteral("Prefix: %1, Shape: %2,\nMaterial: %3")
                       .arg(m_member.name(), m_member.property(1).name(), m_member.material().name()));
    SetDlgItemText(
        IDC_PLATE_SUMMARY,
        QStringLiteral("Prefix: %1, Thickness: %2,\nMaterial: %3")
            .arg(m_planar.name(), Units::show(unSmallLength, m_planar.thickness()), m_planar.material().name()));
}

int TIniDataPage::OnSpringDefaults()
{
    // The pages edit this copy by reference, so Cancel leaves m_spring as it was. It is declared
    // before the pages so that it outlives them.
    CSpring scratch(m_spring);
    TPropertySheet sheet(QStringLiteral("Default Spring Element"), this, 0);
    TSpringPropertiesPage properties(scratch, edEdit, true);
    TSpringDirectionPage direction(scratch, edEdit, true);
    TElementOptionsPage options(scratch, edEdit);
    sheet.AddPage(&properties);
    sheet.AddPage(&direction);
    sheet.AddPage(&options);
    sheet.m_psh.dwFlags = kDefaultSheetFlags;
    const int result = int(sheet.DoModal());
    // OK raises the flag even when no value was altered; the object is not compared with the old
    // one.
    if (result == IDOK) {
        m_spring = scratch;
        m_springChanged = true;
        markModified();
    }
    writeSummaries();
    return result;
}

int TIniDataPage::OnMemberDefaults()
{
    // Both pages edit the same scratch member, so what one changes is in the object the other
    // reads.
    CMember scratch(m_member);
    TPropertySheet sheet(QStringLiteral("Default Member"), this, 0);
    TMaterialPage material(scratch, edEdit, TMaterialPage::Member);
    TMemberShapePage shape(scratch, edEdit, 1);
    sheet.AddPage(&shape);
    sheet.AddPage(&material);
    sheet.m_psh.dwFlags = kDefaultSheetFlags;
    const int result = int(sheet.DoModal());
    if (result == IDOK) {
        m_member = scratch;
        m_memberChanged = true;
        markModified();
    }
    writeSummaries();
    return result;
}

int TIniDataPage::OnPlateDefaults()
{
    CPlanar scratch(m_planar);
    TPropertySheet sheet(QStringLiteral("Default Plate Element"), this, 0);
    TPlanarPropertiesPage properties(scratch, edEdit, true);
    // The Plate kind makes the material page hide its cracked-stiffness boxes.
    TMaterialPage material(scratch, edEdit, TMaterialPage::Plate);
    sheet.AddPage(&properties);
    sheet.AddPage(&material);
    sheet.m_psh.dwFlags = kDefaultSheetFlags;
    const int result = int(sheet.DoModal());
    if (result == IDOK) {
        m_planar = scratch;
        m_planarChanged = true;
        markModified();
    }
    writeSummaries();
    return result;
}

BOOL TIniDataPage::OnKillActive()
{
    // Blanks alone count as empty, and FALSE keeps the user on the page.
    if (GetDlgItemText(IDC_NODE_PREFIX).trimmed().isEmpty()) {
        AfxMessageBox(QStringLiteral("Please enter a name prefix for new nodes."), MB_ICONEXCLAMATION);
        return FALSE;
    }
    return TIniPage::OnKillActive();
}

void TIniDataPage::OnReset()
{
    // With the flags down, a later OnApply() stores none of the three kinds.
    m_springChanged = m_memberChanged = m_planarChanged = false;
    TIniPage::OnReset();
}

BOOL TIniDataPage::OnApply()
{
    const QString prefix = GetDlgItemText(IDC_NODE_PREFIX).trimmed().left(CDataSection::kNameLength);
    // An empty prefix keeps the one in force.
    if (!prefix.isEmpty()) {
        smartPrefix(pkNode, prefix);
        // Read back after smartPrefix() has run, so the ini data gets what smPrefix then holds and
        // not the typed text.
        ini.data().nodePrefix = smPrefix[pkNode];
    }
    const bool alwaysDefaults = IsDlgButtonChecked(IDC_ALWAYS_DEFAULTS) == BST_CHECKED;
    ini.data().useLastEdited = !alwaysDefaults;
    // Every new object starts from the default object of its kind from now on.
    if (alwaysDefaults)
        theController.resetSeeds();
    // These three blocks follow the seed reset, so an edited default ends up as the last object of
    // its kind whatever the reset put there.
    if (m_springChanged) {
        ini.data().setDefaultSpring(m_spring);
        theController.lastSpring() = m_spring;
        smartPrefix(pkSpring, m_spring.name());
    }
    if (m_memberChanged) {
        ini.data().setDefaultMember(m_member);
        theController.setLastMember(m_member);
        smartPrefix(pkMember, m_member.name());
    }
    if (m_planarChanged) {
        ini.data().setDefaultPlanar(m_planar);
        theController.lastPlanar() = m_planar;
        smartPrefix(pkPlanar, m_planar.name());
    }
    // Lowered so that a second apply without new edits does not store the objects again.
    m_springChanged = m_memberChanged = m_planarChanged = false;
    m_pageModified = false;
    return TRUE;
}
