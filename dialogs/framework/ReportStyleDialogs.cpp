/*
 * Runs two dialogs over the custom report styles that theStyleManager holds: one saves a report as
 * a style, the other renames, edits, deletes and sorts the styles. A style is itself a CReport.
 * The manager's changing functions answer with a text that is empty on success and is otherwise
 * shown in a message box. In the second dialog the list rows carry pointers to the styles, so the
 * list is refilled after a change. Its changes act in memory until OnOK saves them to the file or
 * OnCancel offers to read the file again.
 */
#include "dialogs/framework/ReportStyleDialogs.h"

#include "BVUser/Controller.h"
#include "QMTData/Report.h"
#include "QMTData/SortNames.h"
#include "QMTData/Structure.h"
#include "QMTData/StyleManager.h"
#include "dialogs/framework/BVListCtrl.h"
#include "dialogs/framework/CaseDialogParts.h"
#include "dialogs/framework/ReportDialogs.h"
#include "resources/BVDialog/BVDialogModule.h"
#include "toolkit/core/MessageBox.h"
#include "toolkit/core/ResourceHandleScope.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Stands in the rename box unless exactly one style is selected. The box is disabled then and
// onRename checks the count as well, so this text is not taken for a name.
const QString kSelectOne = QStringLiteral("*Select one style to rename it*");

// Returns the button so that the caller can hide it, connect it or make it the default.
QPushButton* placeButton(CDialog& dialog, QBoxLayout* layout, const QString& text, int id)
{
    auto* button = new QPushButton(text, &dialog);
    dialog.SetDlgCtrlID(button, id);
    layout->addWidget(button);
    return button;
}

void exclaim(const QString& text)
{
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}

bool askNoDefault(const QString& text)
{
    // No is the default button, so Enter pressed in haste does not confirm.
    return AfxMessageBox(text, MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION) == IDYES;
}

// The "Model" and "Loads" columns: whether the style shows objects of these kinds.
bool showsAny(const CReport& style, std::initializer_list<int> kinds)
{
    for (int kind : kinds)
        if (style.hasObjectType(kind))
            return true;
    return false;
}

// Expects a Yes/No column. colName would fall into the default branch and be answered as Design,
// so compareStyles and cellText both deal with the name first.
bool columnTest(const CReport& style, int column)
{
    switch (column) {
    case TReportStyleManager::colModel:
        return showsAny(style, {roNode, roMember, roPlate, roSpring});
    case TReportStyleManager::colLoads:
        return showsAny(style, {roNodalLoad, roMemberLoad, roPlateLoad, roAreaLoad});
    case TReportStyleManager::colResults:
        return style.hasResults();
    default:
        return style.hasDesignResults();
    }
}

// One sort direction per column for the program run; the first click on "Name" sorts descending.
CaseDialogParts::SortDirections<TReportStyleManager::kColumns>& sortDirections()
{
    static CaseDialogParts::SortDirections<TReportStyleManager::kColumns> directions = [] {
        CaseDialogParts::SortDirections<TReportStyleManager::kColumns> d;
        // One flag per column, in column order; a new column needs an entry here.
        d.descending = {true, false, false, false, false};
        return d;
    }();
    return directions;
}

// Carries the sort settings through the one LPARAM that SortItems hands to compareStyles.
struct SortRequest
{
    int column;
    bool descending;
};

int compareStyles(LPARAM a, LPARAM b, LPARAM request)
{
    const auto& r = *reinterpret_cast<const SortRequest*>(request);
    const auto& sa = *reinterpret_cast<const CReport*>(a);
    const auto& sb = *reinterpret_cast<const CReport*>(b);
    // Yes/No columns compare as 1 and 0, so ascending order puts No first: 0 - 1 = -1. The Design
    // column sorts this way even where cellText shows -NA-.
    const int c = r.column == TReportStyleManager::colName
        ? sortNames(sa.name(), sb.name())
        : int(columnTest(sa, r.column)) - int(columnTest(sb, r.column));
    return r.descending ? -c : c;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Saving a style

const int TReportSaveDialog::smHelpContext[] = {0, 0};

// Holds a reference to the caller's report and changes nothing in it but the name, once the style
// has been stored.
TReportSaveDialog::TReportSaveDialog(QWidget* parent, CReport& report)
    : CBVDialog(IDD, parent, smHelpContext, "report style;save"), m_report(report)
{
    setWindowTitle(QStringLiteral("Save Report Style"));
    auto* top = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("&Name:"), this);
    m_name = new QComboBox(this);
    m_name->setEditable(true);
    // Keeps the box from adding typed text to its drop-down list, which offers the existing
    // styles.
    m_name->setInsertPolicy(QComboBox::NoInsert);
    m_name->lineEdit()->setMaxLength(CStyleManager::kMaxNameLength);
    m_name->setMinimumWidth(300);
    label->setBuddy(m_name);
    SetDlgCtrlID(m_name, IDC_NAME);
    row->addWidget(label);
    row->addWidget(m_name, 1);
    top->addLayout(row);
    auto* buttons = new QDialogButtonBox(this);
    auto* ok = buttons->addButton(QDialogButtonBox::Ok);
    SetDlgCtrlID(ok, IDOK);
    SetDlgCtrlID(buttons->addButton(QDialogButtonBox::Cancel), IDCANCEL);
    auto* help = buttons->addButton(QDialogButtonBox::Help);
    SetDlgCtrlID(help, IDHELP);
    connect(help, &QPushButton::clicked, this, [this] { OnHelpButton(); });
    ok->setDefault(true);
    top->addWidget(buttons);
}

BOOL TReportSaveDialog::OnInitDialog()
{
    CBVDialog::OnInitDialog();
    // A structure type out of range falls back to space frame, so that the index into
    // StructureName stays valid.
    const int type = theStructure.type >= 0 && theStructure.type < esCount ? int(theStructure.type) : int(esSpaceFrame);
    setWindowTitle(
        QStringLiteral("Save this Report as a %1 Style:").arg(QString::fromLatin1(StructureName[type]).trimmed()));
    // Styles are numbered from 1, with customStyles() as the last.
    for (int i = 1; i <= theStyleManager().customStyles(); ++i)
        m_name->addItem(theStyleManager().customStyle(i)->name());
    // The proposal is set after the items, because the first item added puts its own name in the
    // box. With two saved styles and a report that has results it reads "#3, Result Report".
    const int number = theStyleManager().customStyles() + 1;
    m_name->setEditText(m_report.hasResults() ? QStringLiteral("#%1, Result Report").arg(number)
                                              : QStringLiteral("#%1, Model Report").arg(number));
    m_name->lineEdit()->selectAll();
    return TRUE;
}

void TReportSaveDialog::OnOK()
{
    const QString name = m_name->currentText().left(CStyleManager::kMaxNameLength);
    // The manager takes ownership of this copy, so later changes to the caller's report do not
    // reach the stored style.
    auto copy = std::make_unique<CReport>(m_report);
    copy->setName(name);
    const QString refused = theStyleManager().addCustomStyle(std::move(copy));
    if (refused.isEmpty()) {
        // Set after the manager has accepted, so a refused or cancelled save leaves the caller's
        // report with its old name.
        m_report.setName(name);
        CBVDialog::OnOK();
        return;
    }
    // The name is taken (or unusable): a taken name may be replaced.
    if (!theStyleManager().findCustomStyle(name)) {
        // No style has this name, so the refusal has another reason and replacing cannot help. The
        // dialog stays open for another try.
        exclaim(refused);
        return;
    }
    if (!askNoDefault(QStringLiteral("Are you sure you wish to replace the existing style?")))
        return;
    // A second copy is needed because the first was moved into addCustomStyle.
    CReport replacement(m_report);
    // modifyCustomStyle receives no name beside the report, so the replacement carries the name as
    // the stored style has it rather than as typed.
    replacement.setName(theStyleManager().findCustomStyle(name)->name());
    if (const QString problem = theStyleManager().modifyCustomStyle(replacement); !problem.isEmpty()) {
        exclaim(problem);
        return;
    }
    m_report.setName(name);
    CBVDialog::OnOK();
}

int ReportSaveStyleDialog(QWidget* parent, CReport& report)
{
    // Declared before the dialog, so the scope begins before the dialog is built and ends after it
    // is destroyed.
    const CResourceHandleScope resources(BVDialogModule());
    TReportSaveDialog dialog(parent, report);
    return dialog.DoModal() == IDOK ? IDOK : IDCANCEL;
}

// ---------------------------------------------------------------------------------------------
// The style manager

const int TReportStyleManager::smHelpContext[] = {0, 0};

TReportStyleManager::TReportStyleManager(QWidget* parent)
    : CBVDialog(IDD, parent, smHelpContext, "report style;manager")
{
    setWindowTitle(QStringLiteral("Report Style Manager"));
    resize(560, 360);
    auto* top = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("Saved Report Styles:"), this));
    m_list = new CBVListCtrl(this);
    m_list->ModifyStyle(LVS_SINGLESEL, LVS_SHOWSELALWAYS);
    SetDlgCtrlID(m_list, IDC_LIST);
    left->addWidget(m_list, 1);
    auto* location = new QLabel(QStringLiteral("Styles Location: "), this);
    location->setWordWrap(true);
    SetDlgCtrlID(location, IDC_LOCATION);
    left->addWidget(location);
    auto* renameRow = new QHBoxLayout;
    m_rename = new QLineEdit(this);
    m_rename->setMaxLength(CStyleManager::kMaxNameLength);
    SetDlgCtrlID(m_rename, IDC_RENAME_EDIT);
    renameRow->addWidget(m_rename, 1);
    placeButton(*this, renameRow, QStringLiteral("Rename"), IDC_RENAME);
    left->addLayout(renameRow);
    top->addLayout(left, 1);

    auto* right = new QVBoxLayout;
    placeButton(*this, right, QStringLiteral("&Modify..."), IDC_MODIFY);
    placeButton(*this, right, QStringLiteral("&Delete"), IDC_DELETE);
    placeButton(*this, right, QStringLiteral("&Import..."), IDC_IMPORT)->hide();
    placeButton(*this, right, QStringLiteral("&Export...."), IDC_EXPORT)->hide();
    right->addStretch(1);
    // Close has the id IDOK, whose handler OnOK saves the styles to the file.
    auto* close = placeButton(*this, right, QStringLiteral("Close"), IDOK);
    close->setDefault(true);
    placeButton(*this, right, QStringLiteral("&Cancel"), IDCANCEL);
    auto* help = placeButton(*this, right, QStringLiteral("&Help"), IDHELP);
    top->addLayout(right);

    connect(help, &QPushButton::clicked, this, [this] { OnHelpButton(); });
    // These lookups need the ids that placeButton has set above.
    connect(static_cast<QPushButton*>(GetDlgItem(IDC_RENAME)), &QPushButton::clicked, this, [this] { onRename(); });
    connect(static_cast<QPushButton*>(GetDlgItem(IDC_DELETE)), &QPushButton::clicked, this, [this] { onDelete(); });
    connect(static_cast<QPushButton*>(GetDlgItem(IDC_MODIFY)), &QPushButton::clicked, this, [this] { onModify(); });
    connect(m_list, &CListCtrl::itemChanged, this, [this](int item, UINT oldState, UINT newState) {
        // Reacts to the step from unselected to selected and not to other state changes, such as
        // focus. onSelectionChanged runs in either case and settles m_current when a single row is
        // selected.
        if ((newState & LVIS_SELECTED) && !(oldState & LVIS_SELECTED))
            m_current = reinterpret_cast<CReport*>(m_list->GetItemData(item));
        onSelectionChanged();
    });
    connect(m_list, &CListCtrl::columnClick, this, [this](int column) { onColumnClick(column); });
}

BOOL TReportStyleManager::OnInitDialog()
{
    CBVDialog::OnInitDialog();
    auto* location = static_cast<QLabel*>(GetDlgItem(IDC_LOCATION));
    location->setText(QStringLiteral("Styles Location: ") + theStyleManager().getStyleFile(true).left(260));
    location->setEnabled(false);
    m_list->InsertColumn(colName, QStringLiteral("Name"), LVCFMT_LEFT, 153);
    m_list->InsertColumn(colModel, QStringLiteral("Model"), LVCFMT_CENTER, 54);
    m_list->InsertColumn(colLoads, QStringLiteral("Loads"), LVCFMT_CENTER, 54);
    m_list->InsertColumn(colResults, QStringLiteral("Results"), LVCFMT_CENTER, 54);
    m_list->InsertColumn(colDesign, QStringLiteral("Design"), LVCFMT_CENTER, 54);
    m_list->SetTextCallback([this](int, int sub, LPARAM data) {
        return cellText(*reinterpret_cast<const CReport*>(data), m_list->columnAt(sub));
    });
    fillList();
    return TRUE;
}

QString TReportStyleManager::cellText(const CReport& style, int column)
{
    if (column == colName)
        return style.name();
    // Must precede columnTest, which would answer Yes or No even when the design software is
    // absent.
    if (column == colDesign && !theController.designSoftwareIsPresent())
        return QStringLiteral("-NA-");
    return columnTest(style, column) ? QStringLiteral("Yes") : QStringLiteral("No");
}

int TReportStyleManager::styleOfRow(int row) const
{
    // Goes by address, because after a sort the row number says nothing about the style number.
    // The result counts from 1; 0 means that the manager does not hold the style.
    const auto* style = reinterpret_cast<const CReport*>(m_list->GetItemData(row));
    for (int i = 1; i <= theStyleManager().customStyles(); ++i)
        if (theStyleManager().customStyle(i) == style)
            return i;
    return 0;
}

void TReportStyleManager::fillList()
{
    // The old pointer may refer to a style that has just been replaced or removed.
    m_current = nullptr;
    // Signals are off while the rows are exchanged, so onSelectionChanged is called by hand at the
    // end. It finds nothing selected and disables Modify, Delete and Rename.
    const QSignalBlocker quiet(m_list);
    m_list->DeleteAllItems();
    for (int i = 1; i <= theStyleManager().customStyles(); ++i) {
        CaseDialogParts::addCallbackRow(m_list, reinterpret_cast<LPARAM>(theStyleManager().customStyle(i)), kColumns);
    }
    onSelectionChanged();
}

void TReportStyleManager::onSelectionChanged()
{
    const int selected = int(m_list->GetSelectedCount());
    if (selected == 0)
        m_current = nullptr;
    GetDlgItem(IDC_MODIFY)->setEnabled(selected == 1);
    GetDlgItem(IDC_DELETE)->setEnabled(selected >= 1);
    const bool one = selected == 1;
    if (one) {
        // The remaining row decides, not the last one picked: after selecting A and then B and
        // dropping B again, m_current goes back to A.
        const int row = m_list->GetNextItem(-1, LVNI_SELECTED);
        m_current = reinterpret_cast<CReport*>(m_list->GetItemData(row));
    }
    m_rename->setText(one && m_current ? m_current->name() : kSelectOne);
    m_rename->setEnabled(one);
    GetDlgItem(IDC_RENAME)->setEnabled(one);
}

void TReportStyleManager::onRename()
{
    // With several rows selected m_current still points to one of them, so the count has to be
    // tested too.
    if (!m_current || m_list->GetSelectedCount() != 1)
        return;
    const QString name = m_rename->text().left(CStyleManager::kMaxNameLength);
    // A name of blanks counts as none; one that passes goes to the manager untrimmed.
    if (name.trimmed().isEmpty()) {
        exclaim(QStringLiteral("Please enter a name for this style."));
        return;
    }
    // An unchanged name ends here quietly, and the list keeps its selection.
    if (name == m_current->name())
        return;
    if (const QString problem = theStyleManager().renameCustomStyle(m_current->name(), name); !problem.isEmpty()) {
        exclaim(problem);
        m_rename->setFocus();
        return;
    }
    // The refill drops the selection, so the user has to pick a style again before the next step.
    fillList();
}

void TReportStyleManager::onModify()
{
    if (!m_current || m_list->GetSelectedCount() != 1)
        return;
    // The editor works on a copy; the style takes it when the user confirms.
    CReport edited(*m_current);
    // Any result but IDOK discards the copy together with its edits.
    if (ReportEditDialog(this, edited, true) != IDOK)
        return;
    if (const QString problem = theStyleManager().modifyCustomStyle(edited); !problem.isEmpty()) {
        exclaim(problem);
        return;
    }
    fillList();
}

void TReportStyleManager::onDelete()
{
    if (m_list->GetSelectedCount() < 1)
        return;
    if (AfxMessageBox(QStringLiteral("Are you sure you want to delete the selected styles?"),
                      MB_YESNO | MB_ICONQUESTION)
        == IDNO)
        return;
    // Cleared first, as it may point to one of the styles removed below.
    m_current = nullptr;
    // The pointers are gathered before the first removal, so the walk over the selected rows is
    // finished when styles begin to go.
    std::vector<const CReport*> doomed;
    for (int row = m_list->GetNextItem(-1, LVNI_SELECTED); row >= 0; row = m_list->GetNextItem(row, LVNI_SELECTED))
        doomed.push_back(reinterpret_cast<const CReport*>(m_list->GetItemData(row)));
    // A style that cannot be removed gets its message, and the loop goes on with the rest.
    for (const CReport* style : doomed)
        if (const QString problem = theStyleManager().removeCustomStyle(style, 2); !problem.isEmpty())
            exclaim(problem);
    fillList();
}

void TReportStyleManager::onColumnClick(int sub)
{
    const int column = m_list->columnAt(sub);
    // A column outside this range has no entry in the direction table.
    if (column < 0 || column >= kColumns)
        return;
    SortRequest request{column, sortDirections().next(column)};
    m_list->SortItems(compareStyles, reinterpret_cast<LPARAM>(&request));
}

void TReportStyleManager::OnOK()
{
    // Renames, edits and deletions have already taken effect in memory; this writes them out. On
    // failure the dialog stays open, so the user can try again or cancel.
    if (const QString problem = theStyleManager().saveStyles(); !problem.isEmpty()) {
        exclaim(problem);
        return;
    }
    CBVDialog::OnOK();
}

void TReportStyleManager::OnCancel()
{
    // isDirty asks the manager and not this dialog, so the question can cover earlier changes too.
    // Answering No leaves them in memory, unsaved. The dialog closes in either case, even when
    // reading the file back fails.
    if (theStyleManager().isDirty()
        && askNoDefault(QStringLiteral("Throw away all style modifications made since this project was loaded?")))
        if (const QString problem = theStyleManager().restoreFromFile(); !problem.isEmpty())
            exclaim(problem);
    CBVDialog::OnCancel();
}

int ReportStyleManager(QWidget* parent)
{
    const CResourceHandleScope resources(BVDialogModule());
    TReportStyleManager dialog(parent);
    // Callers see two results; whatever is not IDOK counts as cancelled.
    return dialog.DoModal() == IDOK ? IDOK : IDCANCEL;
}
