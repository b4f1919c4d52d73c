/*
 * Lets the user take a member's section from the shape database or define it as a standard shape
 * with up to four dimensions, and edits the member's name. Choices collect in m_section and in the
 * remembered ms_type and ms_dims, and refresh brings the controls into line with them.
 * OnKillActive reads the boxes and puts the section into m_member, so OnApply has just the copy
 * flags left to set. A handler that changes the type must set ms_type before it calls refresh,
 * which shows the dimensions by it. m_filling keeps values written by the page from counting as
 * edits.
 */
#include "dialogs/model/MemberShapePage.h"

#include "QMTCore/gui/SimpleDrawingWnd.h"
#include "QMTCore/gui/UnitsEditCtrl.h"
#include "QMTData/Member.h"
#include "QMTData/Project.h"
#include "QMTData/Shape.h"
#include "QMTData/ShapeFamily.h"
#include "QMTData/gui/ShapeDrawer.h"
#include "QMTData/gui/ShapeTreeDlg.h"
#include "QMTData/gui/StandardShapeBoxes.h"
#include "dialogs/framework/DialogPicture.h"
#include "dialogs/model/MaterialPage.h"
#include "toolkit/PropertySheet.h"
#include "toolkit/core/MessageBox.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Shared by the edit's length limit and the cut in takeName, so that the two agree.
constexpr int kNameLength = 49;

// Indexed by standard type, so the order must follow the type numbers. For a null entry refresh
// clears the picture label.
const char* const kPictures[estCount] = {"IDB_MEMBER_STD_SQUARE",
                                         "IDB_MEMBER_STD_RECTANGLE",
                                         "IDB_MEMBER_STD_ROUND",
                                         "IDB_MEMBER_STD_PIPE",
                                         "IDB_MEMBER_STD_ANGLE",
                                         "IDB_MEMBER_STD_TEE",
                                         "IDB_MEMBER_STD_IBEAM",
                                         "IDB_MEMBER_STD_CHANNEL",
                                         "IDB_MEMBER_STD_TUBE",
                                         "IDB_MEMBER_STD_ZEE",
                                         nullptr};

// Shown in the database name box while there is no database shape, unless the section came with a
// name of its own.
const QString kChoose = QStringLiteral("<click button to choose>");

} // namespace

// Static, so the last type and dimensions outlast the page within one project.
int TMemberShapePage::ms_type = estSquare;
double TMemberShapePage::ms_dims[4] = {0, 0, 0, 0};
// -1 stands for no project yet.
std::int64_t TMemberShapePage::ms_projectId = -1;

const int TMemberShapePage::smHelpContext[] = {IDC_NAME,
                                               21550,
                                               IDC_DIM1,
                                               21551,
                                               IDC_DIM1 + 2,
                                               21551,
                                               IDC_DIM1 + 4,
                                               21551,
                                               IDC_DIM1 + 6,
                                               21551,
                                               IDC_SHEAR_Y,
                                               21552,
                                               IDC_SHEAR_Z,
                                               21552,
                                               0,
                                               0};

void TMemberShapePage::resetRemembered()
{
    ms_type = estSquare;
    for (double& d : ms_dims)
        d = 0;
    ms_projectId = -1;
}

TMemberShapePage::TMemberShapePage(CMember& member, ETDialog mode, int defaultMember)
    : CBVPropertyPage(IDD, QStringLiteral("Shape"), smHelpContext, "member;shape"), m_member(member), m_mode(mode),
      m_defaultMember(defaultMember), m_section(member.property(1)), m_drawer(std::make_unique<ShapeDB::CShapeDrawer>())
{
    if (std::int64_t(theProject.id()) != ms_projectId) {
        // resetRemembered sets ms_projectId to -1, so the new id can be stored only after it.
        const std::int64_t id = std::int64_t(theProject.id());
        resetRemembered();
        ms_projectId = id;
    }

    auto* layout = new QVBoxLayout(this);
    auto* nameRow = new QHBoxLayout;
    auto* nameLabel = new QLabel(QStringLiteral("Name:"), this);
    nameRow->addWidget(SetDlgCtrlID(nameLabel, IDC_NAME_LABEL));
    auto* name = new QLineEdit(this);
    name->setMaxLength(kNameLength);
    nameLabel->setBuddy(name);
    nameRow->addWidget(SetDlgCtrlID(name, IDC_NAME), 1);
    layout->addLayout(nameRow);
    // Qt sends this on Enter or when the box loses focus, so the caption is not rewritten at each
    // key. OnKillActive calls takeName again for a name not yet taken.
    connect(name, &QLineEdit::editingFinished, this, [this] { takeName(); });

    auto* grid = new QGridLayout;
    auto* database = new QRadioButton(QStringLiteral("&Database shape"), this);
    // Qt would otherwise treat the two buttons under one parent as an exclusive group. The click
    // handlers set the state of both themselves.
    database->setAutoExclusive(false);
    grid->addWidget(SetDlgCtrlID(database, IDC_DATABASE), 0, 0);
    auto* dbName = new QLineEdit(this);
    dbName->setReadOnly(true);
    grid->addWidget(SetDlgCtrlID(dbName, IDC_DB_NAME), 0, 1);
    auto* choose = new QPushButton(QStringLiteral("..."), this);
    choose->setMaximumWidth(36);
    grid->addWidget(SetDlgCtrlID(choose, IDC_CHOOSE), 0, 2);
    auto* standard = new QRadioButton(QStringLiteral("&Standard shape"), this);
    standard->setAutoExclusive(false);
    grid->addWidget(SetDlgCtrlID(standard, IDC_STANDARD), 1, 0);
    auto* list = new QComboBox(this);
    grid->addWidget(SetDlgCtrlID(list, IDC_STANDARD_LIST), 1, 1, 1, 2);
    layout->addLayout(grid);
    connect(database, &QRadioButton::clicked, this, [this] { onDatabaseClicked(); });
    connect(standard, &QRadioButton::clicked, this, [this] { onStandardClicked(); });
    connect(choose, &QPushButton::clicked, this, [this] { onChoose(); });
    // activated is sent for a user's choice alone, so setCurrentIndex in OnInitDialog and onChoose
    // does not count as a change of shape.
    connect(list, &QComboBox::activated, this, [this] { onListChanged(); });

    auto* body = new QHBoxLayout;
    auto* dims = new QGroupBox(QStringLiteral("Dimensions:"), this);
    auto* dimGrid = new QGridLayout(dims);
    for (int i = 0; i < 4; ++i) {
        auto* l = new QLabel(dims);
        m_box[i] = new CUnitsEditCtrl(1, dims);
        l->setBuddy(m_box[i]);
        dimGrid->addWidget(SetDlgCtrlID(l, labelId(i)), i, 0);
        dimGrid->addWidget(SetDlgCtrlID(m_box[i], boxId(i)), i, 1);
        // textChanged also comes from values the page writes itself; onDimensionChanged tells
        // those apart by m_filling.
        connect(m_box[i], &QLineEdit::textChanged, this, [this] { onDimensionChanged(); });
    }
    // Room for a value beside the longest label ("Horizontal leg thickness:"), however wide the
    // picture beside the group and whichever type is chosen.
    SizeStandardBoxes(*dimGrid, 0, m_box);
    dimGrid->setRowStretch(4, 1);
    body->addWidget(SetDlgCtrlID(dims, IDC_DIMENSIONS), 1);

    auto* pictureArea = new QVBoxLayout;
    m_pictureLabel = new QLabel(this);
    m_pictureLabel->setFixedSize(124, 124);
    m_pictureLabel->setAlignment(Qt::AlignCenter);
    m_pictureLabel->setFrameShape(QFrame::StyledPanel);
    pictureArea->addWidget(SetDlgCtrlID(m_pictureLabel, IDC_PICTURE));
    // The drawing window of a database shape lies over the "No picture available" static.
    auto* noPicture = new QLabel(QStringLiteral("No picture available"), this);
    noPicture->setFixedSize(220, 220);
    noPicture->setAlignment(Qt::AlignCenter);
    noPicture->setFrameShape(QFrame::StyledPanel);
    pictureArea->addWidget(SetDlgCtrlID(noPicture, IDC_NO_PICTURE));
    // The static's rectangle shrunk by 2 pixels on each side.
    m_drawing = new CSimpleDrawingWnd(this);
    // The size is read from the static, which therefore needs its fixed size first: 220 gives a
    // drawing of 216 by 216.
    m_drawing->Create(QRect(2, 2, noPicture->width() - 4, noPicture->height() - 4), noPicture, IDC_DRAWING);
    pictureArea->addStretch(1);
    body->addLayout(pictureArea);
    layout->addLayout(body, 1);

    auto* shear = new QGroupBox(QStringLiteral("Shear Area:"), this);
    auto* shearGrid = new QGridLayout(shear);
    const char* shearTexts[2] = {"Ay:", "Az:"};
    const int shearIds[2] = {IDC_SHEAR_Y, IDC_SHEAR_Z};
    for (int i = 0; i < 2; ++i) {
        auto* l = new QLabel(QString::fromLatin1(shearTexts[i]), shear);
        m_shear[i] = new CUnitsEditCtrl(1, shear);
        // A shear label has the id of its box plus 1.
        shearGrid->addWidget(SetDlgCtrlID(l, shearIds[i] + 1), i, 0);
        shearGrid->addWidget(SetDlgCtrlID(m_shear[i], shearIds[i]), i, 1);
    }
    layout->addWidget(SetDlgCtrlID(shear, IDC_SHEAR_GROUP));
    shear->hide();
}

TMemberShapePage::~TMemberShapePage()
{
    // The drawing window is a child widget, destroyed by the base class when m_drawer is already
    // gone. Taking the drawer away first keeps the window from holding a dangling pointer.
    m_drawing->SetDrawer(nullptr);
}

// The button itself holds the choice, so there is no second flag to keep in step with it.
bool TMemberShapePage::standardChecked() const
{
    return IsDlgButtonChecked(IDC_STANDARD) == BST_CHECKED;
}

BOOL TMemberShapePage::OnInitDialog()
{
    CBVPropertyPage::OnInitDialog();
    // The set-up below writes to the boxes. Without the guard, merely opening the page could count
    // as an edit and set copy flag 1700.
    m_filling = true;
    for (int i = 0; i < 4; ++i)
        m_box[i]->SetupControl(boxId(i), m_box[i]->parentWidget(), unSmallLength, urPositive);
    m_shear[0]->SetupControl(IDC_SHEAR_Y, m_shear[0]->parentWidget(), unSectionArea, urNonNegative);
    m_shear[1]->SetupControl(IDC_SHEAR_Z, m_shear[1]->parentWidget(), unSectionArea, urNonNegative);

    if (m_mode == edEditSelected && m_defaultMember) {
        // A template of many members whose name prefix another page of the sheet edits.
        ShowDlgItem(IDC_NAME, FALSE);
        ShowDlgItem(IDC_NAME_LABEL, FALSE);
    } else if (m_mode == edEditSelected) {
        // A group has no single name, so the box holds a fixed text and takes no input; takeName
        // returns at once in this mode.
        SetDlgItemText(IDC_NAME, QStringLiteral("Group"));
        EnableDlgItem(IDC_NAME, FALSE);
        EnableDlgItem(IDC_NAME_LABEL, FALSE);
    } else {
        SetDlgItemText(IDC_NAME, m_member.name());
    }
    if (m_defaultMember)
        SetDlgItemText(IDC_NAME_LABEL, QStringLiteral("&Prefix:"));
    writeCaption();

    // An existing section replaces the remembered type and dimensions. The dimensions are zeroed
    // first because the type may use fewer than four, and a database section without cross-section
    // data supplies none.
    if (m_mode == edEdit || m_mode == edEditSelected) {
        ms_type = m_section.standardType();
        for (double& d : ms_dims)
            d = 0;
        if (m_section.type() == eptStandard || m_section.hasCrossSectionData()) {
            int slot[4];
            // dimensionSlots gives the number of dimensions of the type and the place of each in
            // the section: box i belongs to section dimension slot[i]. OnKillActive writes back
            // through the same mapping, so the two must stay alike.
            const int n = CProperty::dimensionSlots(ms_type, slot);
            for (int i = 0; i < n; ++i)
                ms_dims[i] = m_section.dimension(slot[i]);
        }
    }

    auto* list = dlgItem<QComboBox>(IDC_STANDARD_LIST);
    list->clear();
    // Items go in by type number, so the list index is the standard type; the handlers use
    // currentIndex() as the type directly.
    for (int i = 0; i < estCount; ++i)
        list->addItem(QString::fromLatin1(standardNames[i]), i);
    list->setCurrentIndex(0);

    m_drawer->SetShape(m_section.GetDBShape());
    m_drawing->SetDrawer(m_drawer.get());
    // Tells refresh to show the section's own name instead of the prompt. It ends when the user
    // picks a database shape or leaves the page with a valid standard one.
    m_noDatabaseShape = m_section.type() != eptStandard && !m_section.GetDBShape();

    if (m_section.type() == eptStandard) {
        CheckDlgButton(IDC_STANDARD, BST_CHECKED);
        list->setCurrentIndex(m_section.standardType());
        CheckDlgButton(IDC_DATABASE, BST_UNCHECKED);
        refresh();
    } else {
        // refresh disables the list for a database section, but it already points at the standard
        // shape the section resembles, which onStandardClicked then takes over.
        if (m_section.hasCrossSectionData())
            list->setCurrentIndex(m_section.standardType());
        CheckDlgButton(IDC_DATABASE, BST_CHECKED);
        onDatabaseClicked();
        SetDlgItemText(IDC_DB_NAME, m_section.GetDBShape() ? m_section.GetDBShape()->name() : m_section.name());
    }
    m_filling = false;
    return TRUE;
}

void TMemberShapePage::writeCaption()
{
    // A template member or a page outside a sheet sets no title. takeName calls this again, so the
    // title follows the name.
    if (m_defaultMember || !GetSheet())
        return;
    switch (m_mode) {
    case edNew:
        GetSheet()->SetTitle(QStringLiteral("New Member: %1").arg(m_member.name()));
        break;
    case edEdit:
        GetSheet()->SetTitle(QStringLiteral("Edit Member: %1").arg(m_member.name()));
        break;
    default:
        GetSheet()->SetTitle(QStringLiteral("Edit Member Group"));
        break;
    }
}

// Reads by ms_type, so m_section must already be of that type. Entries beyond the type's count
// keep their old values; refresh hands the count to ShowStandardBoxes along with them.
void TMemberShapePage::loadDimensions()
{
    int slot[4];
    const int n = CProperty::dimensionSlots(ms_type, slot);
    for (int i = 0; i < n; ++i)
        ms_dims[i] = m_section.dimension(slot[i]);
}

void TMemberShapePage::refresh()
{
    // OnInitDialog calls this with the guard already set, so the former state is put back at the
    // end. Setting it to false there would let the rest of the set-up count as edits.
    const bool wasFilling = m_filling;
    m_filling = true;
    auto* list = dlgItem<QComboBox>(IDC_STANDARD_LIST);
    if (!standardChecked()) {
        EnableDlgItem(IDC_DB_NAME, TRUE);
        EnableDlgItem(IDC_CHOOSE, TRUE);
        if (const ShapeDB::CShape* shape = m_section.GetDBShape()) {
            SetDlgItemText(IDC_DB_NAME, shape->name());
            // The section is set up anew from the shape; beta is saved and put back so that this
            // cannot alter it.
            const double beta = m_section.beta();
            m_section.SetUpFromDBShape(*shape);
            m_section.beta(beta);
        } else {
            SetDlgItemText(IDC_DB_NAME, m_noDatabaseShape ? m_section.name() : kChoose);
        }
        ShowDlgItem(IDC_NO_PICTURE, TRUE);
        m_drawing->show();
        EnableDlgItem(IDC_STANDARD_LIST, FALSE);
        m_pictureLabel->hide();
        EnableDlgItem(IDC_DIMENSIONS, FALSE);
        // The dimensions of a database shape are for reading only: the boxes are disabled here,
        // and the loop at the end enables them for a standard shape alone.
        for (int i = 0; i < 4; ++i) {
            EnableDlgItem(boxId(i), FALSE);
            EnableDlgItem(labelId(i), FALSE);
        }
    } else {
        EnableDlgItem(IDC_STANDARD_LIST, TRUE);
        SetDlgItemText(IDC_DB_NAME, QString());
        EnableDlgItem(IDC_DB_NAME, FALSE);
        EnableDlgItem(IDC_CHOOSE, FALSE);
        m_drawing->hide();
        ShowDlgItem(IDC_NO_PICTURE, FALSE);
        m_pictureLabel->show();
        // No selection, index -1, counts as type 0, as it does in the handlers.
        const int type = list->currentIndex() < 0 ? 0 : list->currentIndex();
        m_picture = kPictures[type] ? QString::fromLatin1(kPictures[type]) : QString();
        if (m_picture.isEmpty() || !ShowDialogPicture(m_pictureLabel, m_picture))
            m_pictureLabel->clear();
        loadDimensions();
        EnableDlgItem(IDC_DIMENSIONS, TRUE);
    }
    // The dimension boxes of the type (a database section without dimensions shows none).
    int slot[4];
    const int n =
        (!standardChecked() && !m_section.hasCrossSectionData()) ? 0 : CProperty::dimensionSlots(ms_type, slot);
    const int boxes[4] = {boxId(0), boxId(1), boxId(2), boxId(3)};
    const int labels[4] = {labelId(0), labelId(1), labelId(2), labelId(3)};
    ShowStandardBoxes(*this, ms_type, n, boxes, labels, m_box, ms_dims);
    for (int i = 0; i < n && standardChecked(); ++i) {
        EnableDlgItem(boxId(i), TRUE);
        EnableDlgItem(labelId(i), TRUE);
    }
    m_filling = wasFilling;
}

// Searches by class, so the page's place in the sheet does not matter. The result is null without
// a sheet, where the count is 0, and in a sheet that has no material page; callers must test for
// it.
TMaterialPage* TMemberShapePage::materialPage() const
{
    CPropertySheet* sheet = GetSheet();
    for (int i = 0, n = sheet ? sheet->GetPageCount() : 0; i < n; ++i)
        if (auto* material = dynamic_cast<TMaterialPage*>(sheet->GetPage(i)))
            return material;
    return nullptr;
}

// Called for a standard shape and for a database shape that brings no material, so that a lock
// from an earlier shape does not stay.
void TMemberShapePage::unlockMaterialPage()
{
    if (TMaterialPage* material = materialPage())
        material->lockMaterial(false);
}

void TMemberShapePage::onStandardClicked()
{
    // With auto-exclusive off, a click on the checked button would clear it. Checking it again
    // keeps the choice from becoming empty.
    CheckDlgButton(IDC_STANDARD, BST_CHECKED);
    ms_type = std::max(0, dlgItem<QComboBox>(IDC_STANDARD_LIST)->currentIndex());
    // The type must be in the section as well as in ms_type before refresh, which loads the
    // section's dimensions by ms_type.
    m_section.standardType(ms_type, true);
    CheckDlgButton(IDC_DATABASE, BST_UNCHECKED);
    unlockMaterialPage();
    if (!m_filling)
        m_shapeChanged = true;
    refresh();
}

void TMemberShapePage::onDatabaseClicked()
{
    // Leaves m_shapeChanged alone, as OnInitDialog calls this too; onChoose sets it once a shape
    // is picked.
    CheckDlgButton(IDC_DATABASE, BST_CHECKED);
    CheckDlgButton(IDC_STANDARD, BST_UNCHECKED);
    refresh();
}

void TMemberShapePage::onListChanged()
{
    ms_type = std::max(0, dlgItem<QComboBox>(IDC_STANDARD_LIST)->currentIndex());
    m_section.standardType(ms_type, false);
    unlockMaterialPage();
    m_shapeChanged = true;
    refresh();
}

void TMemberShapePage::onDimensionChanged()
{
    // Values put in by refresh or OnInitDialog end here; what passes is the user's typing.
    if (m_filling)
        return;
    CData::setCopyFlag(1700, true);
    m_shapeChanged = true;
}

void TMemberShapePage::onChoose()
{
    ShapeDB::CShapeTreeDlg dlg(m_section.GetDBShape(), ShapeDB::spsAnalysis, 1, nullptr, QString());
    // Cancelling, or closing without a shape, leaves section and flags as they were.
    if (dlg.DoModal() != IDOK || !dlg.GetShape())
        return;
    const ShapeDB::CShape& shape = *dlg.GetShape();
    const double beta = m_section.beta();
    m_section.SetUpFromDBShape(shape);
    m_section.beta(beta);
    // refresh does not touch the drawer, so it has to be given the new shape here or the window
    // would go on drawing the earlier one.
    m_drawer->SetShape(m_section.GetDBShape());
    m_drawing->update();
    SetDlgItemText(IDC_DB_NAME, shape.name());
    TMaterialPage* material = materialPage();
    if (shape.UseMaterial() && material) {
        material->setMaterialFromShape(shape.GetMaterial());
        if (CPropertySheet* sheet = GetSheet()) {
            sheet->SetActivePage(material);
            sheet->SetActivePage(this);
        }
    } else {
        unlockMaterialPage();
    }
    m_noDatabaseShape = false;
    m_shapeChanged = true;
    if (m_section.hasCrossSectionData()) {
        // The standard shape it resembles waits in the list, with its dimensions.
        ms_type = m_section.standardType();
        dlgItem<QComboBox>(IDC_STANDARD_LIST)->setCurrentIndex(ms_type);
        loadDimensions();
    }
    // Must follow the update of ms_type and ms_dims above, since the boxes are filled from them.
    refresh();
    CData::setCopyFlag(1700, true);
}

void TMemberShapePage::takeName()
{
    if (m_mode == edEditSelected)
        return;
    const QString name = GetDlgItemText(IDC_NAME).left(kNameLength);
    // An unchanged name stops here, so m_nameChanged stays false and OnApply leaves copy flag 1
    // alone.
    if (name == m_member.name())
        return;
    m_nameChanged = true;
    m_member.name(name);
    writeCaption();
}

BOOL TMemberShapePage::OnKillActive()
{
    // Taken before the dimensions are read, so the name is stored even if a bad dimension keeps
    // the page open.
    takeName();
    if (standardChecked()) {
        int slot[4];
        const int n = CProperty::dimensionSlots(ms_type, slot);
        // The boxes are read into a local array first. If one is refused, FALSE is returned before
        // ms_dims, m_section or the member's section has been touched.
        double values[4];
        if (!ReadStandardBoxes(ms_type, m_box, values))
            return FALSE;
        for (int i = 0; i < n; ++i) {
            ms_dims[i] = values[i];
            m_section.dimension(values[i], slot[i], true);
        }
        m_noDatabaseShape = false;
    }
    // beta may have changed on the member since m_section was taken from it, so the member's
    // current value is fetched before the section goes back. Otherwise the older one would
    // overwrite it.
    m_section.beta(m_member.property(1).beta());
    m_member.property(m_section, 1);
    return CBVPropertyPage::OnKillActive();
}

BOOL TMemberShapePage::OnApply()
{
    // A group edit that did not touch the shape sets no flag at all.
    if (m_mode == edEditSelected && !m_shapeChanged)
        return TRUE;
    // The name flag is kept out of group edits, where the name box holds just a fixed text or is
    // hidden.
    if (m_mode != edEditSelected && m_nameChanged)
        CData::setCopyFlag(1, true);
    if (m_shapeChanged)
        CData::setCopyFlag(1700, true);
    return TRUE;
}
