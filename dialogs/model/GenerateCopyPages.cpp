/*
 * Runs the Generate Copies wizard, from what to copy through pattern, numbers and axis to loads
 * and targets. When the user moves on, a page checks its controls, stores them in the options
 * record shared by the pages and returns the id of the next page, or -1 to stay. Model copies end
 * in runPattern, which hands the record to the copy engine. Copies of loads alone end on the
 * object list page, which passes the chosen targets to CopyBoardLoads, and a mirror copy leaves
 * from the pattern page. A module-level record remembers entries between pages and wizards.
 */
#include "dialogs/model/GenerateCopyPages.h"

#include "BVUser/CopyBoard.h"
#include "QMTCore/CoreMath.h"
#include "QMTCore/Plane3D.h"
#include "QMTCore/gui/ProgressDialog.h"
#include "QMTCore/gui/UnitsEditCtrl.h"
#include "QMTData/Area.h"
#include "QMTData/AreaLoad.h"
#include "QMTData/AreaSide.h"
#include "QMTData/AreaSideLoad.h"
#include "QMTData/Element.h"
#include "QMTData/Load.h"
#include "QMTData/MemberLoad.h"
#include "QMTData/Model.h"
#include "QMTData/ModelLookup.h"
#include "QMTData/NodalLoad.h"
#include "QMTData/Node.h"
#include "QMTData/PlanarLoad.h"
#include "QMTData/Project.h"
#include "QMTData/RigidDiaphragm.h"
#include "QMTData/RigidDiaphragmLoad.h"
#include "QMTData/ServiceCase.h"
#include "QMTData/SortNames.h"
#include "QMTData/Structure.h"
#include "dialogs/entry/ModelToolEntries.h"
#include "dialogs/framework/BVListCtrl.h"
#include "dialogs/framework/DialogController.h"
#include "dialogs/framework/DialogPicture.h"
#include "dialogs/model/CopyEngine.h"
#include "dialogs/model/GenerateCopyOptions.h"
#include "dialogs/model/LoadCopies.h"
#include "toolkit/PropertySheet.h"
#include "toolkit/core/MessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

// What the pages remember for the run of the program.
struct SMemory
{
    // Zeroed whenever the rectangular page is built. Its spacings are replaced at the same time by
    // the extent of the selection, if there is one.
    int counts[3] = {0, 0, 0};
    double spacings[3] = {0, 0, 0};
    // Zeroed whenever the linear page is built; the vector below takes the selection's extent in
    // the same way.
    int linearCount = 0;
    double vector[3] = {0, 0, 0};
    // Set when the rotation page is built, from a single selected node or else to the origin, and
    // then by the user's choice of node or point.
    double centre[3] = {0, 0, 0};
    int circularCount = 1;
    // In radians, one full turn by default. The angle and circularCount go back to their defaults
    // when the project changes.
    double angle = 2 * M_PI;
    // The project that circularCount and angle were entered for.
    std::uint32_t project = 0;
    // The direction of the next sort of the target list; each click on the column heading flips
    // it.
    bool ascending = true;
    // The magnitude factor of load copies (the "Loads" page), kept for the run of the program.
    double loadFactor = 1.0;
};
SMemory memory;

const QString kCheckCaption = QStringLiteral("Generate Copies Check");

QLabel* label(QWidget* parent, const QString& text)
{
    return new QLabel(text, parent);
}

const CCopyBoard& board()
{
    return DialogController().copyBoard();
}

// The extent of the selection along each global axis (0 on an axis the structure does not use);
// false when nothing is selected.
bool selectionExtent(double extent[3])
{
    double min[3], max[3];
    // On failure extent is left unset, so callers may read it only after true.
    if (!theModel.boundingBox(min, max, EScope::Selected))
        return false;
    // A selection reaching from x = 2 to x = 12 gives 10 on X. Used as a spacing, this makes
    // neighbouring copies just meet.
    for (int a = 0; a < 3; ++a)
        extent[a] = theStructure.usesCoordinate(a) ? max[a] - min[a] : 0.0;
    return true;
}

// The board's load kinds in the order the pages test them.
constexpr int kBoardLoadKinds[6] = {cbNodalLoad, cbMemberLoad,         cbPlanarLoad,
                                    cbAreaLoad,  cbRigidDiaphragmLoad, cbAreaSideLoad};

// Turns an index from 0 to 5 into the matching flag of the options. The order must stay that of
// kBoardLoadKinds, and the check boxes of the load type page follow it too. The pointer refers
// into o and is valid only as long as o is.
bool* kindFlag(GenerateCopyOptions& o, int i)
{
    bool* flags[6] = {&o.nodal, &o.member, &o.plate, &o.area, &o.rigidDiaphragm, &o.side};
    return flags[i];
}

// Ticks the kinds the board holds loads of.
void tickBoardKinds(GenerateCopyOptions& o)
{
    // All six flags are written, so ticks left from an earlier way through the wizard are cleared
    // too.
    for (int i = 0; i < 6; ++i)
        *kindFlag(o, i) = board().objects(kBoardLoadKinds[i]) > 0;
}

// Compares names exactly and returns the first match, or null if there is none. The rotation page
// uses it for a typed name that is not in its list.
CNode* nodeNamed(const QString& name)
{
    for (CNode* n : theModel.nodes(EScope::All))
        if (n->name() == name)
            return n;
    return nullptr;
}

// The parent decides which buttons exclude each other, because Qt treats radio buttons with the
// same parent as one set. The id is registered with the page, so the page can find the button by
// number wherever it sits.
QRadioButton* radio(CDialog* page, QWidget* parent, QLayout* layout, int id, const QString& text)
{
    auto* r = new QRadioButton(text, parent);
    layout->addWidget(page->SetDlgCtrlID(r, id));
    return r;
}

} // namespace

void ResetGenerateCopyMemory()
{
    // This forgets the load factor and the sort direction along with the pattern entries.
    memory = SMemory();
}

void ResetLoadCopyFactor()
{
    memory.loadFactor = 1.0;
}

// --- the common page --------------------------------------------------------------------------

TGenerateCopyPage::TGenerateCopyPage(UINT id, const QString& caption, GenerateCopyOptions& options, const int* help,
                                     const char* keywords, bool picture)
    : CBVPropertyPage(id, caption, help, keywords), m_options(options)
{
    auto* row = new QHBoxLayout(this);
    // The object list page asks for no picture, so its list gets the full width.
    if (picture) {
        QLabel* pictureLabel = DialogPictureLabel(this);
        SetDlgCtrlID(pictureLabel, IDC_PICTURE);
        ShowDialogPicture(pictureLabel, QStringLiteral("IDB_SETUP_WIZ"));
        row->addWidget(pictureLabel, 0, Qt::AlignTop);
    }
    // Derived pages put their controls into this widget, to the right of the picture if there is
    // one.
    m_body = new QWidget(this);
    row->addWidget(m_body, 1);
}

// Gives the body its layout with a wrapped text on top, and returns that layout for the page's
// other controls. A widget can have only one layout, so call it once per page; the rotation page
// builds its own layout instead.
QVBoxLayout* TGenerateCopyPage::textColumn(int id, const QString& text)
{
    auto* box = new QVBoxLayout(m_body);
    auto* l = label(m_body, text);
    l->setWordWrap(true);
    box->addWidget(SetDlgCtrlID(l, id));
    return box;
}

// The wizard can start on different pages, so the test is against the recorded page. firstPage
// must be set before the buttons are chosen.
bool TGenerateCopyPage::isFirstPage() const
{
    return m_options.firstPage == this;
}

// The page the wizard started on has nothing to go back to, so it offers Next only.
void TGenerateCopyPage::nextButtons()
{
    GetSheet()->SetWizardButtons(isFirstPage() ? PSWIZB_NEXT : PSWIZB_BACK | PSWIZB_NEXT);
}

void TGenerateCopyPage::check(const QString& text)
{
    MessageBox(nullptr, text, kCheckCaption, MB_OK | MB_ICONEXCLAMATION);
}

// Makes the copies with the sheet hidden and a progress dialog in its place, then shows the sheet
// again. The pattern flags and the numbers must already be in the options. It returns TRUE in
// every case, so the finish handlers that pass its result on do not hold the wizard open.
BOOL TGenerateCopyPage::runPattern()
{
    CPropertySheet* sheet = GetSheet();
    sheet->hide();
    const QString title = m_options.rectangular ? QStringLiteral("Generate Rectangular Copy")
        : m_options.linear                      ? QStringLiteral("Generate Linear Copy")
                                                : QStringLiteral("Generate Circular Copy");
    StartProgressDialog(title, true, false, false, nullptr, 0);
    SetProgressDialogData(0, 1, 0);
    if (m_options.rectangular)
        GenerateRectangularCopies(m_options);
    else if (m_options.linear)
        GenerateLinearCopies(m_options);
    else
        GenerateCircularCopies(m_options);
    KillProgressDialog(0);
    sheet->show();
    return TRUE;
}

// --- the count pages --------------------------------------------------------------------------

BOOL TGenerateCountPage::OnSetActive()
{
    // If loads are to be copied, the page that asks which ones still follows, so Finish is not
    // offered here yet.
    GetSheet()->SetWizardButtons(m_options.copyLoads ? PSWIZB_BACK | PSWIZB_NEXT : PSWIZB_BACK | PSWIZB_FINISH);
    return TGenerateCopyPage::OnSetActive();
}

// Serves the rectangular, linear and circular pages. Each supplies its own validate(), which also
// stores the entries in the options.
LRESULT TGenerateCountPage::OnWizardNext()
{
    return validate() ? LRESULT(TGenerateLoadsPage::IDD) : -1;
}

// Finish is offered on these pages only when no loads are to be copied, so the copies can be made
// at once.
BOOL TGenerateCountPage::OnWizardFinish()
{
    return validate() ? runPattern() : FALSE;
}

// The closing check of the rectangular and linear pages. The spacings are read from the options,
// so validate() must have filled them first. The circular page has an angle in place of spacings
// and makes its own tests.
bool TGenerateCountPage::copiesAndSpacingGiven(bool anyCopy) const
{
    if (!anyCopy) {
        check(QStringLiteral("Please specify at least one copy to be made."));
        return false;
    }
    if (m_options.spacingX == 0 && m_options.spacingY == 0 && m_options.spacingZ == 0) {
        check(QStringLiteral("Please specify at least one nonzero spacing dimension."));
        return false;
    }
    return true;
}

// --- Copy What? ------------------------------------------------------------------------------

const int TGenerateModelVsLoadPage::smHelpContext[] = {IDC_BOTH, 21800, IDC_LOADS_ONLY, 21801, IDC_MODEL_ONLY, 21802,
                                                       0,        0};

TGenerateModelVsLoadPage::TGenerateModelVsLoadPage(GenerateCopyOptions& options)
    : TGenerateCopyPage(IDD, QStringLiteral("Generate Copies: Copy What?"), options, smHelpContext,
                        "generate copies;copy loads")
{
    QVBoxLayout* box = textColumn(
        IDC_TEXT, QStringLiteral("Both loads and model objects are selected.  Please indicate the items to copy."));
    radio(this, body(), box, IDC_BOTH, QStringLiteral("Copy &both model objects and loads."))->setChecked(true);
    radio(this, body(), box, IDC_LOADS_ONLY, QStringLiteral("Copy &loading information only."));
    radio(this, body(), box, IDC_MODEL_ONLY, QStringLiteral("Copy &model objects only."));
    box->addStretch(1);
}

BOOL TGenerateModelVsLoadPage::OnSetActive()
{
    // Other pages lead back to this one, but it leads back to none, so Back is not offered.
    GetSheet()->SetWizardButtons(PSWIZB_NEXT);
    return TGenerateCopyPage::OnSetActive();
}

// Chooses the way through the wizard: model objects, with or without loads, go on to the pattern,
// while loads alone skip it and go towards a list of targets.
LRESULT TGenerateModelVsLoadPage::OnWizardNext()
{
    if (IsDlgButtonChecked(IDC_BOTH)) {
        m_options.copyModelObjects = m_options.copyLoads = true;
        return TGeneratePatternPage::IDD;
    }
    if (IsDlgButtonChecked(IDC_MODEL_ONLY)) {
        m_options.copyModelObjects = true;
        m_options.copyLoads = false;
        return TGeneratePatternPage::IDD;
    }
    m_options.copyModelObjects = false;
    m_options.copyLoads = true;
    // A single load can go to other cases or to other objects, so the user is asked. Several loads
    // go to other cases only.
    if (board().loads() == 1) {
        tickBoardKinds(m_options);
        return TGenerateLoadCopyTypePage::IDD;
    }
    m_options.copyToCases = true;
    tickBoardKinds(m_options);
    // With loads of one kind there is nothing to choose between, so the page with the load types
    // is skipped.
    if (board().hasLoadsOfOnlyOneType()) {
        // The list page takes its factor from memory, and this way does not pass the page where
        // one is entered, so a factor from an earlier copy must not carry over.
        memory.loadFactor = 1.0;
        return TGenerateObjectListPage::IDD;
    }
    return TGenerateLoadTypePage::IDD;
}

// --- Pattern ----------------------------------------------------------------------------------

const int TGeneratePatternPage::smHelpContext[] = {IDC_RECTANGULAR, 21803,      IDC_CIRCULAR, 21804, IDC_MIRROR,
                                                   21805,           IDC_LINEAR, 21806,        0,     0};

TGeneratePatternPage::TGeneratePatternPage(GenerateCopyOptions& options)
    : TGenerateCopyPage(IDD, QStringLiteral("Generate Copies: Pattern"), options, smHelpContext,
                        "generate copies;pattern")
{
    QVBoxLayout* box = textColumn(IDC_TEXT, QStringLiteral("Generate copies of selected model objects:"));
    radio(this, body(), box, IDC_RECTANGULAR, QStringLiteral("Using a &rectangular pattern."))->setChecked(true);
    radio(this, body(), box, IDC_CIRCULAR, QStringLiteral("Using a &circular pattern."));
    radio(this, body(), box, IDC_MIRROR, QStringLiteral("Using a &mirror copy."));
    radio(this, body(), box, IDC_LINEAR, QStringLiteral("Using a linear pattern."));
    box->addStretch(1);
}

BOOL TGeneratePatternPage::OnSetActive()
{
    nextButtons();
    EnableDlgItem(IDC_MIRROR, m_options.copyModelObjects);
    // Disabling a button does not uncheck it. A mirror choice made earlier is therefore moved to
    // rectangular, so that OnWizardNext cannot act on it.
    if (!m_options.copyModelObjects && IsDlgButtonChecked(IDC_MIRROR))
        CheckRadioButton(IDC_RECTANGULAR, IDC_LINEAR, IDC_RECTANGULAR);
    return TGenerateCopyPage::OnSetActive();
}

// The mirror copy is carried out right here and ends the wizard. The other patterns only record
// their flags and lead to the page with their numbers.
LRESULT TGeneratePatternPage::OnWizardNext()
{
    if (IsDlgButtonChecked(IDC_MIRROR)) {
        CPropertySheet* sheet = GetSheet();
        sheet->hide();
        CPlane3D plane;
        // The sheet is hidden at this point, so its own parent becomes the parent of the plane
        // dialog.
        const int result = MirrorCopyDialog(sheet->parentWidget(), plane);
        if (result == IDOK)
            DialogController().generateMirrorCopy(plane);
        // The wizard ends whether or not a plane was accepted: a mirror copy made counts as
        // finished, anything else as cancelled.
        sheet->EndDialog(result == IDOK ? ID_WIZFINISH : IDCANCEL);
        // The sheet has been told to end, so no page follows.
        return -1;
    }
    // Both flags are written on each pass, so a pattern chosen before going back leaves nothing
    // behind.
    m_options.rectangular = IsDlgButtonChecked(IDC_RECTANGULAR) != 0;
    m_options.linear = IsDlgButtonChecked(IDC_LINEAR) != 0;
    if (m_options.rectangular)
        return TGenerateRectangularPage::IDD;
    if (m_options.linear)
        return TGenerateLinearPage::IDD;
    return TGenerateRotationPage::IDD;
}

LRESULT TGeneratePatternPage::OnWizardBack()
{
    return TGenerateModelVsLoadPage::IDD;
}

// --- Loads (to cases or objects) --------------------------------------------------------------

const int TGenerateLoadCopyTypePage::smHelpContext[] = {
    IDC_TO_CASES, 21807, IDC_TO_OBJECTS, 21807, IDC_FACTOR, 21808, 0, 0};

TGenerateLoadCopyTypePage::TGenerateLoadCopyTypePage(GenerateCopyOptions& options)
    : TGenerateCopyPage(IDD, QStringLiteral("Generate Copies: Loads"), options, smHelpContext,
                        "generate copies;load type")
{
    QVBoxLayout* box = textColumn(IDC_TEXT, QStringLiteral("Options for copying loads:"));
    radio(this, body(), box, IDC_TO_CASES, QStringLiteral("Copy to other load &cases."))->setChecked(true);
    radio(this, body(), box, IDC_TO_OBJECTS, QStringLiteral("Copy to other &nodes, elements, or areas."));
    auto* row = new QHBoxLayout;
    row->addWidget(SetDlgCtrlID(label(body(), QStringLiteral("Multiply Load Magnitudes by:")), IDC_FACTOR_LABEL));
    m_factor = new CUnitsEditCtrl(1, body());
    row->addWidget(SetDlgCtrlID(m_factor, IDC_FACTOR));
    box->addLayout(row);
    box->addStretch(1);
}

BOOL TGenerateLoadCopyTypePage::OnInitDialog()
{
    m_factor->SetupControl(IDC_FACTOR, m_factor->parentWidget(), unNumber, urAny);
    // Starts with the factor accepted last.
    m_factor->SetValue(memory.loadFactor);
    return TGenerateCopyPage::OnInitDialog();
}

BOOL TGenerateLoadCopyTypePage::OnSetActive()
{
    nextButtons();
    return TGenerateCopyPage::OnSetActive();
}

LRESULT TGenerateLoadCopyTypePage::OnWizardNext()
{
    // The factor is checked before anything is stored, so a bad entry leaves both the memory and
    // the options as they were.
    if (!m_factor->HasValidData(nullptr, true))
        return -1;
    const double factor = m_factor->GetValue();
    // A factor of 0 would leave nothing of the loads, so it is refused. A negative one passes this
    // test.
    if (factor == 0.0) {
        check(QStringLiteral("Please specify a nonzero magnitude factor."));
        return -1;
    }
    memory.loadFactor = factor;
    m_options.copyToCases = IsDlgButtonChecked(IDC_TO_CASES) != 0;
    // Copies to other cases may take every kind the board holds, because the targets do not depend
    // on the kind of load.
    if (m_options.copyToCases) {
        tickBoardKinds(m_options);
    } else {
        // Objects of one kind are listed: the first kind the board holds.
        bool found = false;
        // With member and area loads on the board, i = 1 sets the member flag and found, so at i =
        // 3 the area flag stays false. Flags set earlier are cleared on the way.
        for (int i = 0; i < 6; ++i) {
            *kindFlag(m_options, i) = !found && board().objects(kBoardLoadKinds[i]) > 0;
            found = found || *kindFlag(m_options, i);
        }
    }
    return TGenerateObjectListPage::IDD;
}

LRESULT TGenerateLoadCopyTypePage::OnWizardBack()
{
    return TGenerateModelVsLoadPage::IDD;
}

// --- Rectangular ------------------------------------------------------------------------------

const int TGenerateRectangularPage::smHelpContext[] = {
    countId(0), 21809,        countId(1), 21809,        countId(2), 21809, spacingId(0),
    21810,      spacingId(1), 21810,      spacingId(2), 21810,      0,     0};

TGenerateRectangularPage::TGenerateRectangularPage(GenerateCopyOptions& options)
    : TGenerateCountPage(IDD, QStringLiteral("Generate Copies: How Many?"), options, smHelpContext,
                         "generate copies;copies;rectangular")
{
    // Counts start at 0 each time the page is built, so the user has to ask for copies. With
    // nothing selected, the spacings keep their last values.
    for (int& n : memory.counts)
        n = 0;
    double extent[3];
    if (selectionExtent(extent))
        std::copy(extent, extent + 3, memory.spacings);
    QVBoxLayout* box = textColumn(
        IDC_TEXT, QStringLiteral("Enter the number of copies to make and how far apart they should be spaced:"));
    auto* grid = new QGridLayout;
    const char* make[3] = {"&Make:", "M&ake:", "Ma&ke:"};
    const char* spaced[3] = {"copies in &X, spaced at:", "copies in &Y, spaced at:", "copies in &Z, spaced at:"};
    for (int a = 0; a < 3; ++a) {
        auto* l = label(body(), QString::fromLatin1(make[a]));
        // The label ids of neighbouring axes lie 4 apart: Y uses the X id plus 4 and Z the X id
        // plus 8. OnInitDialog relies on the same rule.
        grid->addWidget(SetDlgCtrlID(l, IDC_MAKE_X_LABEL + 4 * a), a, 0);
        m_count[a] = new CUnitsEditCtrl(1, body());
        l->setBuddy(m_count[a]);
        grid->addWidget(SetDlgCtrlID(m_count[a], countId(a)), a, 1);
        auto* s = label(body(), QString::fromLatin1(spaced[a]));
        grid->addWidget(SetDlgCtrlID(s, IDC_SPACING_X_LABEL + 4 * a), a, 2);
        m_spacing[a] = new CUnitsEditCtrl(1, body());
        s->setBuddy(m_spacing[a]);
        grid->addWidget(SetDlgCtrlID(m_spacing[a], spacingId(a)), a, 3);
    }
    box->addLayout(grid);
    box->addStretch(1);
}

BOOL TGenerateRectangularPage::OnInitDialog()
{
    for (int a = 0; a < 3; ++a) {
        m_count[a]->SetupControl(countId(a), m_count[a]->parentWidget(), unNumber, urNonNegative);
        m_spacing[a]->SetupControl(spacingId(a), m_spacing[a]->parentWidget(), unLength, urAny);
        m_count[a]->SetValue(memory.counts[a]);
        m_spacing[a]->SetValue(memory.spacings[a]);
        // The row of an axis the structure does not use stays visible but disabled, and validate()
        // skips it.
        const bool used = theStructure.usesCoordinate(a);
        for (int id : {IDC_MAKE_X_LABEL + 4 * a, countId(a), IDC_SPACING_X_LABEL + 4 * a, spacingId(a)})
            EnableDlgItem(id, used);
    }
    return TGenerateCopyPage::OnInitDialog();
}

// Copies the boxes into the options and the memory, axis by axis. The options are zeroed first, so
// unused axes, and axes not reached because of a bad entry, hold 0 instead of numbers from an
// earlier attempt.
bool TGenerateRectangularPage::validate()
{
    // These arrays let the loops reach the separately named fields by axis number.
    int* counts[3] = {&m_options.countX, &m_options.countY, &m_options.countZ};
    double* spacings[3] = {&m_options.spacingX, &m_options.spacingY, &m_options.spacingZ};
    for (int a = 0; a < 3; ++a) {
        *counts[a] = 0;
        *spacings[a] = 0;
    }
    for (int a = 0; a < 3; ++a) {
        if (!theStructure.usesCoordinate(a)) {
            // The memory is zeroed as well, since the closing test reads the counts from there.
            memory.counts[a] = 0;
            continue;
        }
        // Both boxes of a row must be valid before either is stored.
        if (!m_count[a]->HasValidData(nullptr, true) || !m_spacing[a]->HasValidData(nullptr, true))
            return false;
        *counts[a] = memory.counts[a] = int(std::trunc(m_count[a]->GetValue()));
        *spacings[a] = memory.spacings[a] = m_spacing[a]->GetValue();
    }
    // Counts were cut to whole numbers: 2.7 gives 2 copies, while 0.9 gives 0 and does not count
    // as a copy.
    return copiesAndSpacingGiven(memory.counts[0] >= 1 || memory.counts[1] >= 1 || memory.counts[2] >= 1);
}

LRESULT TGenerateRectangularPage::OnWizardBack()
{
    return TGeneratePatternPage::IDD;
}

// --- Linear -----------------------------------------------------------------------------------

const int TGenerateLinearPage::smHelpContext[] = {IDC_COUNT, 21809,          componentId(0), 21811, componentId(1),
                                                  21811,     componentId(2), 21811,          0,     0};

TGenerateLinearPage::TGenerateLinearPage(GenerateCopyOptions& options)
    : TGenerateCountPage(IDD, QStringLiteral("Generate Copies: How Many?"), options, smHelpContext,
                         "generate copies;copies;linear")
{
    // Starts like the rectangular page, but the three extents form a single offset here: extents
    // of 10, 0 and 4 move each copy by 10 in X and 4 in Z from the one before.
    memory.linearCount = 0;
    double extent[3];
    if (selectionExtent(extent))
        std::copy(extent, extent + 3, memory.vector);
    QVBoxLayout* box = textColumn(
        IDC_TEXT, QStringLiteral("Enter the number of copies to make and how far apart they should be spaced:"));
    auto* grid = new QGridLayout;
    auto* make = label(body(), QStringLiteral("&Make:"));
    grid->addWidget(SetDlgCtrlID(make, IDC_MAKE_LABEL), 0, 0);
    m_count = new CUnitsEditCtrl(1, body());
    make->setBuddy(m_count);
    grid->addWidget(SetDlgCtrlID(m_count, IDC_COUNT), 0, 1);
    grid->addWidget(SetDlgCtrlID(label(body(), QStringLiteral("copy or copies.")), IDC_COPIES), 0, 2);
    const char* texts[3] = {"X spacing between copies:", "Y spacing between copies:", "Z spacing between copies:"};
    for (int a = 0; a < 3; ++a) {
        // The label ids lie 2 apart, so Y uses the X id plus 2 and Z the X id plus 4.
        grid->addWidget(SetDlgCtrlID(label(body(), QString::fromLatin1(texts[a])), IDC_X_LABEL + 2 * a), a + 1, 0, 1,
                        2);
        m_vector[a] = new CUnitsEditCtrl(1, body());
        grid->addWidget(SetDlgCtrlID(m_vector[a], componentId(a)), a + 1, 2);
    }
    box->addLayout(grid);
    box->addStretch(1);
}

BOOL TGenerateLinearPage::OnInitDialog()
{
    m_count->SetupControl(IDC_COUNT, m_count->parentWidget(), unNumber, urNonNegative);
    m_count->SetValue(memory.linearCount);
    for (int a = 0; a < 3; ++a) {
        m_vector[a]->SetupControl(componentId(a), m_vector[a]->parentWidget(), unLength, urAny);
        m_vector[a]->SetValue(memory.vector[a]);
        EnableDlgItem(IDC_X_LABEL + 2 * a, theStructure.usesCoordinate(a));
        EnableDlgItem(componentId(a), theStructure.usesCoordinate(a));
    }
    return TGenerateCopyPage::OnInitDialog();
}

// Stores the offset first and the count last. If a box is invalid, countX is still 0 and the
// remembered count is unchanged.
bool TGenerateLinearPage::validate()
{
    m_options.countX = 0;
    m_options.spacingX = m_options.spacingY = m_options.spacingZ = 0;
    if (!m_count->HasValidData(nullptr, true))
        return false;
    double* vector[3] = {&m_options.spacingX, &m_options.spacingY, &m_options.spacingZ};
    for (int a = 0; a < 3; ++a) {
        // An unused axis keeps the 0 set above, whatever its disabled box shows.
        if (!theStructure.usesCoordinate(a))
            continue;
        if (!m_vector[a]->HasValidData(nullptr, true))
            return false;
        *vector[a] = memory.vector[a] = m_vector[a]->GetValue();
    }
    // The count is cut to a whole number before it is tested, so 0.5 is refused as no copy.
    m_options.countX = memory.linearCount = int(std::trunc(m_count->GetValue()));
    return copiesAndSpacingGiven(m_options.countX >= 1);
}

LRESULT TGenerateLinearPage::OnWizardBack()
{
    return TGeneratePatternPage::IDD;
}

// --- Which Direction? -------------------------------------------------------------------------

const int TGenerateRotationPage::smHelpContext[] = {IDC_AXIS_X, 21812, IDC_AXIS_Y,      21812, IDC_AXIS_Z,      21812,
                                                    IDC_NODE,   21813, coordinateId(0), 21814, coordinateId(1), 21814,
                                                    0,          0};

TGenerateRotationPage::TGenerateRotationPage(GenerateCopyOptions& options)
    : TGenerateCopyPage(IDD, QStringLiteral("Generate Copies: Which Direction?"), options, smHelpContext,
                        "generate copies;rotate;axis")
{
    // Only a single selected node is taken as the centre here; otherwise the origin is. Nodes are
    // counted from 1.
    const CNode* one = theModel.nodes(EScope::Selected).size() == 1 ? theModel.node(1, EScope::Selected) : nullptr;
    memory.centre[0] = one ? one->x() : 0.0;
    memory.centre[1] = one ? one->y() : 0.0;
    memory.centre[2] = one ? one->z() : 0.0;

    auto* box = new QVBoxLayout(body());
    // The axis buttons are children of this box and the node and point buttons of the next one, so
    // the two sets exclude each other separately.
    auto* axes = new QGroupBox(QStringLiteral("Rotate parallel to :"), body());
    SetDlgCtrlID(axes, IDC_AXIS_GROUP);
    auto* axisBox = new QVBoxLayout(axes);
    radio(this, axes, axisBox, IDC_AXIS_X, QStringLiteral("&The X axis"));
    radio(this, axes, axisBox, IDC_AXIS_Y, QStringLiteral("T&he Y axis"));
    radio(this, axes, axisBox, IDC_AXIS_Z, QStringLiteral("Th&e Z axis"))->setChecked(true);
    box->addWidget(axes);
    auto* centre = new QGroupBox(QStringLiteral("Center of Rotation:"), body());
    SetDlgCtrlID(centre, IDC_CENTRE_GROUP);
    auto* grid = new QGridLayout(centre);
    auto* byNodeRadio = new QRadioButton(QStringLiteral("&Node:"), centre);
    grid->addWidget(SetDlgCtrlID(byNodeRadio, IDC_BY_NODE), 0, 0);
    auto* nodes = new QComboBox(centre);
    nodes->setEditable(true);
    grid->addWidget(SetDlgCtrlID(nodes, IDC_NODE), 0, 1, 1, 3);
    auto* byPointRadio = new QRadioButton(QStringLiteral("&Point:"), centre);
    grid->addWidget(SetDlgCtrlID(byPointRadio, IDC_BY_POINT), 1, 0);
    const char* texts[3] = {"&X:", "&Y:", "&Z:"};
    for (int a = 0; a < 3; ++a) {
        auto* l = label(centre, QString::fromLatin1(texts[a]));
        grid->addWidget(SetDlgCtrlID(l, IDC_X_LABEL + 2 * a), 2 + a, 0, Qt::AlignRight);
        m_centre[a] = new CUnitsEditCtrl(1, centre);
        l->setBuddy(m_centre[a]);
        grid->addWidget(SetDlgCtrlID(m_centre[a], coordinateId(a)), 2 + a, 1, 1, 3);
    }
    box->addWidget(centre);
    box->addStretch(1);
    connect(byNodeRadio, &QRadioButton::clicked, this, [this] {
        // This must come before setFocus, because it enables the combo box and a disabled widget
        // cannot take the focus.
        byNode(true);
        GetDlgItem(IDC_NODE)->setFocus();
    });
    connect(byPointRadio, &QRadioButton::clicked, this, [this] {
        byNode(false);
        m_centre[0]->setFocus();
    });
    // Items carry the node's id, not a pointer, so the node is looked up at the moment it is
    // chosen.
    connect(nodes, qOverload<int>(&QComboBox::activated), this,
            [this, nodes](int i) { showNode(modelLookup::node(std::uint32_t(nodes->itemData(i).toUInt()))); });
    // Typing the exact name of a listed node makes its item current. Setting the index changes the
    // text again, and the index test ends that round. Qt does not emit activated for
    // setCurrentIndex, so the coordinate boxes follow only when OnWizardNext calls showNode.
    connect(nodes, &QComboBox::editTextChanged, this, [nodes](const QString& text) {
        const int i = nodes->findText(text, Qt::MatchExactly);
        if (i >= 0 && i != nodes->currentIndex())
            nodes->setCurrentIndex(i);
    });
}

// Checks one way of giving the centre and enables its controls only. Coordinates of axes the
// structure does not use stay disabled either way.
void TGenerateRotationPage::byNode(bool on)
{
    CheckRadioButton(IDC_BY_NODE, IDC_BY_POINT, on ? IDC_BY_NODE : IDC_BY_POINT);
    EnableDlgItem(IDC_NODE, on);
    for (int a = 0; a < 3; ++a)
        EnableDlgItem(coordinateId(a), !on && theStructure.usesCoordinate(a));
}

// Puts a node's coordinates into the memory and the boxes. Null, or an object that is not a node,
// changes nothing, so callers may pass on a failed lookup.
void TGenerateRotationPage::showNode(const CData* data)
{
    const auto* node = dynamic_cast<const CNode*>(data);
    if (!node)
        return;
    memory.centre[0] = node->x();
    memory.centre[1] = node->y();
    memory.centre[2] = node->z();
    for (int a = 0; a < 3; ++a)
        m_centre[a]->SetValue(memory.centre[a]);
}

BOOL TGenerateRotationPage::OnInitDialog()
{
    const bool space = theStructure.usesCoordinate(2);
    for (int a = 0; a < 3; ++a) {
        m_centre[a]->SetupControl(coordinateId(a), m_centre[a]->parentWidget(), unLength, urAny);
        m_centre[a]->SetValue(memory.centre[a]);
    }
    // Without a Z coordinate only the Z axis remains, which the constructor has already checked.
    EnableDlgItem(IDC_AXIS_X, space);
    EnableDlgItem(IDC_AXIS_Y, space);
    // This is the Z label: the ids lie 2 apart, so axis 2 is at the X id plus 4.
    EnableDlgItem(IDC_X_LABEL + 4, space);
    auto* nodes = dlgItem<QComboBox>(IDC_NODE);
    for (const CNode* n : theModel.nodes(EScope::All)) {
        // The id is stored as uint, and findData below searches with the same type.
        nodes->addItem(n->name(), QVariant::fromValue(uint(n->id())));
    }
    // The first selected node fills the boxes even when several are selected. With two selected,
    // the page starts on the point choice with the first node's coordinates in place.
    if (const CNode* first =
            theModel.nodes(EScope::Selected).size() > 0 ? theModel.node(1, EScope::Selected) : nullptr) {
        nodes->setCurrentIndex(nodes->findData(QVariant::fromValue(uint(first->id()))));
        showNode(first);
    } else {
        // Qt makes the first item added to an empty combo box current; -1 undoes that, so no node
        // appears chosen.
        nodes->setCurrentIndex(-1);
    }
    byNode(theModel.nodes(EScope::Selected).size() == 1);
    return TGenerateCopyPage::OnInitDialog();
}

BOOL TGenerateRotationPage::OnSetActive()
{
    GetSheet()->SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
    return TGenerateCopyPage::OnSetActive();
}

LRESULT TGenerateRotationPage::OnWizardNext()
{
    m_options.rotationAxis = IsDlgButtonChecked(IDC_AXIS_X) ? 0 : IsDlgButtonChecked(IDC_AXIS_Y) ? 1 : 2;
    // Without a Z coordinate, only a turn about Z keeps the copies in the plane of the structure,
    // so the buttons are overruled.
    if (!theStructure.usesCoordinate(2))
        m_options.rotationAxis = 2;
    if (IsDlgButtonChecked(IDC_BY_POINT)) {
        for (int a = 0; a < 3; ++a) {
            if (!theStructure.usesCoordinate(a))
                continue;
            if (!m_centre[a]->HasValidData(nullptr, true))
                return -1;
            // Kept in memory as well, so the entry survives a step back and a return to the page.
            memory.centre[a] = m_centre[a]->GetValue();
        }
    } else {
        auto* nodes = dlgItem<QComboBox>(IDC_NODE);
        // The text decides, not the current index, because the user may have typed a name. If it
        // is not in the list, all nodes of the model are searched for it.
        const int i = nodes->findText(nodes->currentText(), Qt::MatchExactly);
        const CNode* node =
            i >= 0 ? modelLookup::node(std::uint32_t(nodes->itemData(i).toUInt())) : nodeNamed(nodes->currentText());
        if (!node) {
            check(QStringLiteral("Node name is not recognized, select a node from the list."));
            nodes->setFocus();
            return -1;
        }
        // Reads the coordinates now, since a typed name may not have reached the boxes yet.
        showNode(node);
    }
    // The remembered Z may come from a node or an earlier entry, so it is replaced by 0 for a
    // structure without Z.
    const double z = theStructure.usesCoordinate(2) ? memory.centre[2] : 0.0;
    m_options.centre = CCoordinate(memory.centre[0], memory.centre[1], z);
    return TGenerateCircularPage::IDD;
}

LRESULT TGenerateRotationPage::OnWizardBack()
{
    return TGeneratePatternPage::IDD;
}

// --- Circular ---------------------------------------------------------------------------------

const int TGenerateCircularPage::smHelpContext[] = {IDC_COUNT, 21815, IDC_TOTAL, 21816, IDC_SPACING, 21816,
                                                    IDC_ANGLE, 21817, IDC_BETA,  21818, 0,           0};

TGenerateCircularPage::TGenerateCircularPage(GenerateCopyOptions& options)
    : TGenerateCountPage(IDD, QStringLiteral("Generate Copies: How Many?"), options, smHelpContext,
                         "generate copies;circular")
{
    // Within one project the last count and angle are offered again, unlike the counts of the
    // other patterns, which restart at 0.
    if (memory.project != theProject.id()) {
        memory.project = theProject.id();
        memory.circularCount = 1;
        memory.angle = 2 * M_PI;
    }
    QVBoxLayout* box =
        textColumn(IDC_TEXT,
                   QStringLiteral("Enter the number of circular copies to make.  Then enter the total angle "
                                  "of rotation or the angle spacing between copies."));
    auto* grid = new QGridLayout;
    auto* make = label(body(), QStringLiteral("&Make:"));
    grid->addWidget(SetDlgCtrlID(make, IDC_MAKE_LABEL), 0, 0);
    m_count = new CUnitsEditCtrl(1, body());
    make->setBuddy(m_count);
    grid->addWidget(SetDlgCtrlID(m_count, IDC_COUNT), 0, 1);
    grid->addWidget(SetDlgCtrlID(label(body(), QStringLiteral("copy or copies.")), IDC_COPIES), 0, 2);
    auto* total = new QRadioButton(QStringLiteral("&Total angle of rotation:"), body());
    grid->addWidget(SetDlgCtrlID(total, IDC_TOTAL), 1, 0, 1, 3);
    grid->addWidget(SetDlgCtrlID(new QRadioButton(QStringLiteral("&Spacing between copies:"), body()), IDC_SPACING), 2,
                    0, 1, 3);
    auto* angle = label(body(), QStringLiteral("&Angle:"));
    grid->addWidget(SetDlgCtrlID(angle, IDC_ANGLE_LABEL), 3, 0);
    m_angle = new CUnitsEditCtrl(1, body());
    angle->setBuddy(m_angle);
    grid->addWidget(SetDlgCtrlID(m_angle, IDC_ANGLE), 3, 1);
    box->addLayout(grid);
    box->addWidget(SetDlgCtrlID(new QCheckBox(QStringLiteral("Rotate member 'beta angle'"), body()), IDC_BETA));
    box->addStretch(1);
}

BOOL TGenerateCircularPage::OnInitDialog()
{
    m_count->SetupControl(IDC_COUNT, m_count->parentWidget(), unNumber, urPositive);
    m_angle->SetupControl(IDC_ANGLE, m_angle->parentWidget(), unAngle, urAny);
    m_count->SetValue(memory.circularCount);
    m_angle->SetValue(memory.angle);
    // The angle is read as the total until the user chooses otherwise.
    CheckRadioButton(IDC_TOTAL, IDC_SPACING, IDC_TOTAL);
    return TGenerateCopyPage::OnInitDialog();
}

bool TGenerateCircularPage::validate()
{
    if (!m_count->HasValidData(nullptr, true))
        return false;
    // Cut to a whole number: 3.8 gives 3 copies, and 0.5 would give 0, which the test below
    // refuses.
    m_options.circularCount = memory.circularCount = int(std::trunc(m_count->GetValue()));
    if (!m_angle->HasValidData(nullptr, true))
        return false;
    memory.angle = m_angle->GetValue();
    // The options always carry the total angle. With 3 copies and an angle of 90 degrees (about
    // 1.571), the spacing choice gives 3 * 1.571, about 4.712 radians, and the total choice leaves
    // 1.571. The count must therefore be read before this line.
    m_options.totalAngle = IsDlgButtonChecked(IDC_TOTAL) ? memory.angle : m_options.circularCount * memory.angle;
    m_options.rotateMemberBeta = IsDlgButtonChecked(IDC_BETA) != 0;
    if (m_options.circularCount < 1) {
        check(QStringLiteral("Please specify at least one copy to be made."));
        return false;
    }
    // Compared with a tolerance, so an angle that is almost nil is refused as well.
    if (zero(m_options.totalAngle, TOLERANCE)) {
        check(QStringLiteral("Please specify a nonzero rotation angle."));
        return false;
    }
    return true;
}

LRESULT TGenerateCircularPage::OnWizardBack()
{
    return TGenerateRotationPage::IDD;
}

// --- Which Loads? -----------------------------------------------------------------------------

const int TGenerateLoadsPage::smHelpContext[] = {IDC_NONE, 21819, IDC_SELECTED, 21820, IDC_ALL, 21821, 0, 0};

TGenerateLoadsPage::TGenerateLoadsPage(GenerateCopyOptions& options)
    : TGenerateCopyPage(IDD, QStringLiteral("Generate Copies: Which Loads?"), options, smHelpContext,
                        "generate copies;loads")
{
    QVBoxLayout* box =
        textColumn(IDC_TEXT,
                   QStringLiteral("The selected items include loads.  Do you want to copy loads?  If so, "
                                  "which loads?"));
    radio(this, body(), box, IDC_NONE, QStringLiteral("Do &not copy loads"));
    radio(this, body(), box, IDC_SELECTED, QStringLiteral("Copy only the &selected loads."));
    radio(this, body(), box, IDC_ALL, QStringLiteral("Copy &all related loads, in all load cases."))->setChecked(true);
    box->addStretch(1);
}

BOOL TGenerateLoadsPage::OnSetActive()
{
    GetSheet()->SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
    // Selected loads are taken from the copy board. If it holds none, this choice is closed, but
    // all related loads can still be copied.
    EnableDlgItem(IDC_SELECTED, board().hasLoads());
    return TGenerateCopyPage::OnSetActive();
}

LRESULT TGenerateLoadsPage::OnWizardBack()
{
    // Goes back to the page of the recorded pattern, testing the flags in the same order as
    // runPattern.
    if (m_options.rectangular)
        return TGenerateRectangularPage::IDD;
    if (m_options.linear)
        return TGenerateLinearPage::IDD;
    return TGenerateCircularPage::IDD;
}

// The last step for model copies that may carry loads: it settles the load options, then makes the
// copies.
BOOL TGenerateLoadsPage::OnWizardFinish()
{
    if (IsDlgButtonChecked(IDC_NONE)) {
        // The flag was set when this page was chosen as the next one; the user's answer now
        // overrules it.
        m_options.copyLoads = false;
    } else {
        m_options.copyLoads = true;
        m_options.selectedLoadsOnly = IsDlgButtonChecked(IDC_SELECTED) != 0;
    }
    return runPattern();
}

// --- Load types -------------------------------------------------------------------------------

const int TGenerateLoadTypePage::smHelpContext[] = {IDC_NODAL, 21822, IDC_MEMBER,    21822, IDC_PLATE, 21822,
                                                    IDC_AREA,  21822, IDC_DIAPHRAGM, 21822, IDC_SIDE,  21822,
                                                    0,         0};

TGenerateLoadTypePage::TGenerateLoadTypePage(GenerateCopyOptions& options)
    : TGenerateCopyPage(IDD, QStringLiteral("Generate Copies: Loads"), options, smHelpContext, "generate copies;loads")
{
    QVBoxLayout* box =
        textColumn(IDC_TEXT,
                   QStringLiteral("More than one type of load has been selected.  Please choose the load "
                                  "types to copy. "));
    const char* texts[6] = {"&Nodal Loads", "&Member Loads",          "&Plate Loads",
                            "&Area Loads",  "&Rigid Diaphragm Loads", "&Side Loads"};
    for (int i = 0; i < 6; ++i) {
        auto* c = new QCheckBox(QString::fromLatin1(texts[i]), body());
        box->addWidget(SetDlgCtrlID(c, IDC_NODAL + i));
        // Kinds missing from the board are shown but neither checked nor enabled, so OnWizardNext
        // records them as false.
        const bool held = board().objects(kBoardLoadKinds[i]) > 0;
        c->setChecked(held);
        c->setEnabled(held);
    }
    box->addStretch(1);
}

BOOL TGenerateLoadTypePage::OnSetActive()
{
    nextButtons();
    return TGenerateCopyPage::OnSetActive();
}

LRESULT TGenerateLoadTypePage::OnWizardNext()
{
    // The check box ids run on from IDC_NODAL in the order of kBoardLoadKinds, which is what lets
    // one index serve both.
    for (int i = 0; i < 6; ++i)
        *kindFlag(m_options, i) = IsDlgButtonChecked(IDC_NODAL + i) != 0;
    return TGenerateObjectListPage::IDD;
}

LRESULT TGenerateLoadTypePage::OnWizardBack()
{
    return TGenerateModelVsLoadPage::IDD;
}

// --- The targets of load copies ---------------------------------------------------------------

const int TGenerateObjectListPage::smHelpContext[] = {IDC_LIST, 21823, 0, 0};

TGenerateObjectListPage::TGenerateObjectListPage(GenerateCopyOptions& options)
    : TGenerateCopyPage(IDD, QStringLiteral("Generate Copies: Loads"), options, smHelpContext, "generate copies", false)
{
    QVBoxLayout* box = textColumn(IDC_PROMPT, QString());
    m_list = new CBVListCtrl(body());
    m_list->SetExtendedStyle(LVS_EX_FULLROWSELECT);
    box->addWidget(SetDlgCtrlID(m_list, IDC_LIST), 1);
    m_list->InsertColumn(0, QString(), LVCFMT_LEFT, 408);
    // A row's data is its index in m_items, so sorting moves rows and leaves m_items alone. The
    // name is fetched when the list asks for it, and an index out of range gives an empty text.
    m_list->SetTextCallback([this](int, int, LPARAM data) {
        return data >= 0 && std::size_t(data) < m_items.size() ? m_items[std::size_t(data)]->name() : QString();
    });
    connect(m_list, &CListCtrl::columnClick, this, [this](int) {
        // The present direction is used for this sort and flipped for the next, so the first click
        // sorts upwards and the second downwards.
        const bool ascending = memory.ascending;
        memory.ascending = !memory.ascending;
        // The compare function captures nothing, so it gets the items and the direction through
        // this struct, whose address is passed as the context.
        struct Sort
        {
            const std::vector<CData*>* items;
            bool ascending;
        } sort{&m_items, ascending};
        m_list->SortItems(
            [](LPARAM a, LPARAM b, LPARAM context) {
                const auto* s = reinterpret_cast<const Sort*>(context);
                const int order = sortNames((*s->items)[std::size_t(a)]->name(), (*s->items)[std::size_t(b)]->name());
                // Negating the order reverses the sort, and equal names stay equal.
                return s->ascending ? order : -order;
            },
            reinterpret_cast<LPARAM>(&sort));
    });
}

// Rebuilds the targets from the options: service cases, or objects of the one kind that the
// board's load belongs to. The case or object the loads came from is left out, so a load is not
// copied onto its own source.
void TGenerateObjectListPage::fill()
{
    // The rows go first, because their data are indexes into m_items.
    m_list->DeleteAllItems();
    m_items.clear();
    std::vector<bool> preselected;
    // Adds to both vectors at once, so they keep the same length and the loop at the end can use
    // one index for both.
    auto offer = [&](CData* item, bool selected) {
        m_items.push_back(item);
        preselected.push_back(selected);
    };
    QString column, prompt;
    const CLoad* load = nullptr;
    if (m_options.copyToCases) {
        column = QStringLiteral("LoadCase");
        prompt = QStringLiteral("Select service cases to copy the loads to:");
        // Load cases are counted from 1, up to and including the number returned.
        for (int i = 1; i <= theProject.loadCases(lcService); ++i) {
            auto* lc = theProject.isValidServiceCase(theProject.loadCase(lcService, i));
            // Leaves out the case the loads came from and cases with moving loads. If boardCase is
            // null, no case is left out as the source.
            if (lc && lc != m_options.boardCase && !lc->haveMovingLoads())
                offer(lc, false);
        }
    } else {
        int kind = -1;
        // The first flag set decides the kind. If none is set, kind stays -1, no load is fetched
        // and the list remains empty.
        for (int i = 0; i < 6 && kind < 0; ++i)
            if (*kindFlag(m_options, i))
                kind = kBoardLoadKinds[i];
        // The first load of that kind on the board tells which object to leave out.
        load = kind > 0 ? static_cast<const CLoad*>(board().object(kind, 1)) : nullptr;
        const std::uint32_t own = load ? load->objectId() : 0;
        switch (kind) {
        case cbNodalLoad:
            column = QStringLiteral("Nodes");
            prompt = QStringLiteral("Select nodes to copy the loads to:");
            // Nodes already selected in the model start out selected in the list; the other kinds
            // of object are treated the same way.
            for (CNode* n : theModel.nodes(EScope::All))
                if (n->id() != own)
                    offer(n, n->isSelected());
            break;
        case cbMemberLoad:
        // Members and plates are both elements, so one loop serves them, with only the texts and
        // the element type differing.
        case cbPlanarLoad: {
            const bool members = kind == cbMemberLoad;
            column = members ? QStringLiteral("Members") : QStringLiteral("Plates");
            prompt = members ? QStringLiteral("Select members to copy the loads to:")
                             : QStringLiteral("Select plates to copy the loads to:");
            const int element = members ? eeMember : eePlanar;
            for (CElement* e : theModel.elements(element, EScope::All))
                if (e->id() != own)
                    offer(e, e->isSelected());
            break;
        }
        case cbAreaLoad: {
            column = QStringLiteral("Areas");
            prompt = QStringLiteral("Select areas to copy the loads to:");
            const CArea* source = static_cast<const CAreaLoad*>(load)->area();
            double m[3][3] = {};
            if (source)
                source->localAxes(m);
            // The third row of the local axes is used as the normal of the area.
            const CVector3D normal(m[2][0], m[2][1], m[2][2]);
            for (CArea* a : theModel.areas(EScope::All)) {
                double n[3][3] = {};
                a->localAxes(n);
                // Only areas parallel to the loaded one are offered: for a source with the normal
                // (0, 0, 1), an area with the normal (0, 1, 0) is left out. If the source area is
                // not known, direction is not tested.
                if (a->id() != own && (!source || normal.is_parallel(CVector3D(n[2][0], n[2][1], n[2][2]), TOLERANCE)))
                    offer(a, a->isSelected());
            }
            break;
        }
        case cbRigidDiaphragmLoad:
            column = QStringLiteral("Diaphragms");
            prompt = QStringLiteral("Select rigid diaphragms to copy the loads to:");
            for (CRigidDiaphragm* d : theModel.rigidDiaphragms(EScope::All))
                if (d->id() != own)
                    offer(d, d->isSelected());
            break;
        case cbAreaSideLoad:
            column = QStringLiteral("Sides");
            prompt = QStringLiteral("Select sides to copy the loads to:");
            for (CAreaSide* s : theModel.areaSides(EScope::All))
                if (s->id() != own)
                    offer(s, s->isSelected());
            break;
        default:
            break;
        }
    }
    SetDlgItemText(IDC_PROMPT, prompt);
    // The heading depends on the kind of target, so the column is replaced on each filling.
    m_list->DeleteColumn(0);
    m_list->InsertColumn(0, column, LVCFMT_LEFT, 408);
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        const int row = m_list->InsertItem(int(i), QString());
        // Ties the row to its item; the name callback, the sort and OnWizardFinish all depend on
        // this index.
        m_list->SetItemData(row, LPARAM(i));
        // The text comes from the callback set in the constructor, which is why the row is
        // inserted with an empty string.
        m_list->SetItemTextCallback(row, 0);
        if (preselected[i])
            m_list->SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    }
}

BOOL TGenerateObjectListPage::OnSetActive()
{
    // The wizard may start on this page, and then Finish is the only step offered.
    GetSheet()->SetWizardButtons(isFirstPage() ? PSWIZB_FINISH : PSWIZB_BACK | PSWIZB_FINISH);
    // Refilled on each visit, as the options may have changed since. Rows the user selected on an
    // earlier visit are not kept.
    fill();
    return TGenerateCopyPage::OnSetActive();
}

LRESULT TGenerateObjectListPage::OnWizardBack()
{
    // The board decides the way back: a single load leads to the page with the factor, several
    // lead to the choice of load types.
    return board().loads() == 1 ? LRESULT(TGenerateLoadCopyTypePage::IDD) : LRESULT(TGenerateLoadTypePage::IDD);
}

// Turns the selected rows into targets and makes the load copies. With no row selected,
// CopyBoardLoads gets an empty list.
BOOL TGenerateObjectListPage::OnWizardFinish()
{
    std::vector<CData*> targets;
    // Starting from -1 finds the first selected row, and a negative result ends the loop. After a
    // sort the row number no longer matches the item, so the index is taken from the row's data.
    for (int row = m_list->GetNextItem(-1, LVNI_SELECTED); row >= 0; row = m_list->GetNextItem(row, LVNI_SELECTED))
        targets.push_back(m_items[std::size_t(m_list->GetItemData(row))]);
    // The factor reaches the options only here, so whichever page set it in memory must have run
    // before this point.
    m_options.loadFactor = memory.loadFactor;
    CopyBoardLoads(m_options, targets);
    return TRUE;
}
