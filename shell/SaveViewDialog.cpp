/*
 * Runs a modal dialog that stores a copy of the caller's filter in the project's view manager
 * under a typed name. SaveViewDialog starts it: the constructor builds the controls and numbers
 * them, OnInitDialog fills them from the filter, and OnOK checks the name, asks before replacing a
 * view and saves. The caller's filter is left alone until the save has succeeded, and then only
 * its name changes.
 */
#include "shell/SaveViewDialog.h"

#include "QMTData/Project.h"
#include "QMTData/SavedViewManager.h"
#include "QMTData/WindowFilter.h"
#include "resources/Brevant10/Brevant10Module.h"
#include "toolkit/core/MessageBox.h"
#include "toolkit/core/ResourceHandleScope.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

struct ShownItem
{
    int id;
    const char* text;
};
// The constructor builds one check box per entry and OnInitDialog sets it through showsItem. A new
// kind needs an entry here and a case there; without the case its box stays unchecked.
const ShownItem kShownItems[] = {
    {CSaveViewDialog::IDC_SHOWS_NODES, "Nodes"},     {CSaveViewDialog::IDC_SHOWS_SUPPORTS, "Supports"},
    {CSaveViewDialog::IDC_SHOWS_MEMBERS, "Members"}, {CSaveViewDialog::IDC_SHOWS_PLATES, "Plates"},
    {CSaveViewDialog::IDC_SHOWS_CABLES, "Cables"},   {CSaveViewDialog::IDC_SHOWS_SPRINGS, "Spring Supports"},
    {CSaveViewDialog::IDC_SHOWS_AREAS, "Areas"},
};

bool showsItem(const CWindowFilter& filter, int id)
{
    switch (id) {
    case CSaveViewDialog::IDC_SHOWS_NODES:
        return filter.CanShowNodes();
    case CSaveViewDialog::IDC_SHOWS_SUPPORTS:
        return filter.CanShowSupports();
    case CSaveViewDialog::IDC_SHOWS_MEMBERS:
        return filter.CanShowMembers();
    case CSaveViewDialog::IDC_SHOWS_PLATES:
        return filter.CanShowPlates();
    case CSaveViewDialog::IDC_SHOWS_CABLES:
        return filter.CanShowCables();
    case CSaveViewDialog::IDC_SHOWS_SPRINGS:
        return filter.CanShowSprings();
    case CSaveViewDialog::IDC_SHOWS_AREAS:
        return filter.CanShowAreas();
    default:
        return false;
    }
}

} // namespace

CSaveViewDialog::CSaveViewDialog(CWindowFilter& filter, QWidget* parent) : CDialog(IDD, parent), m_filter(filter)
{
    const CResourceHandleScope program(Brevant10Module());
    setWindowTitle(QStringLiteral("Save This View"));
    auto* top = new QVBoxLayout(this);

    auto* nameRow = new QHBoxLayout;
    auto* nameLabel = new QLabel(QStringLiteral("&Name:"), this);
    auto* nameEdit = new QLineEdit(this);
    nameEdit->setMaxLength(kMaxNameLength);
    nameEdit->setMinimumWidth(260);
    nameLabel->setBuddy(nameEdit);
    nameRow->addWidget(nameLabel);
    // SetDlgCtrlID hands the widget back, so it is numbered and placed in one step. OnInitDialog
    // and OnOK reach the controls by these ids alone.
    nameRow->addWidget(SetDlgCtrlID(nameEdit, IDC_NAME), 1);
    top->addLayout(nameRow);

    auto* kinds = new QGroupBox(this);
    auto* kindRows = new QVBoxLayout(kinds);
    // Both radio buttons have the group box as parent, which in Qt makes them exclusive: checking
    // one clears the other.
    kindRows->addWidget(SetDlgCtrlID(
        new QRadioButton(QStringLiteral("&Project: filters, zoom, rotation, layers"), kinds), IDC_PROJECT_VIEW));
    kindRows->addWidget(SetDlgCtrlID(new QRadioButton(QStringLiteral("&Global style: filters only, reusable"), kinds),
                                     IDC_GLOBAL_STYLE));
    top->addWidget(kinds);

    auto* middle = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(SetDlgCtrlID(new QLabel(this), IDC_WINDOW_TYPE));
    auto* shown = new QGroupBox(QStringLiteral("Shown Items:"), this);
    auto* shownGrid = new QGridLayout(shown);
    int row = 0;
    for (const ShownItem& item : kShownItems) {
        auto* check = new QCheckBox(QString::fromLatin1(item.text), shown);
        // They only tell what the view shows.
        check->setEnabled(false);
        // Two boxes per row in table order: the fifth entry, Cables, has row 4 and lands in grid
        // row 2, column 0.
        shownGrid->addWidget(SetDlgCtrlID(check, item.id), row / 2, row % 2);
        ++row;
    }
    left->addWidget(shown);
    left->addStretch(1);
    middle->addLayout(left);
    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(QStringLiteral("FYI: Previously saved names:"), this));
    auto* names = new QListWidget(this);
    names->setSelectionMode(QAbstractItemView::NoSelection);
    right->addWidget(SetDlgCtrlID(names, IDC_SAVED_NAMES), 1);
    middle->addLayout(right, 1);
    top->addLayout(middle, 1);

    auto* buttons = new QDialogButtonBox(this);
    SetDlgCtrlID(buttons->addButton(QDialogButtonBox::Ok), IDOK);
    SetDlgCtrlID(buttons->addButton(QDialogButtonBox::Cancel), IDCANCEL);
    top->addWidget(buttons);
}

CSaveViewDialog::~CSaveViewDialog() = default;

BOOL CSaveViewDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (!m_filter.name().isEmpty())
        SetDlgItemText(IDC_NAME, m_filter.name());
    CheckRadioButton(IDC_PROJECT_VIEW, IDC_GLOBAL_STYLE, IDC_PROJECT_VIEW);
    const int type = m_filter.windowType();
    // The range test guards the array index; a type outside 0 to 7 leaves the text after the colon
    // empty.
    const QString typeName = type >= 0 && type < 8 ? QString::fromLatin1(WindowTypeName[type]) : QString();
    SetDlgItemText(IDC_WINDOW_TYPE, QStringLiteral("Window Type: %1").arg(typeName));
    for (const ShownItem& item : kShownItems)
        CheckDlgButton(item.id, showsItem(m_filter, item.id) ? BST_CHECKED : BST_UNCHECKED);
    if (auto* names = dlgItem<QListWidget>(IDC_SAVED_NAMES))
        names->addItems(SavedViewNames());
    if (QWidget* edit = GetDlgItem(IDC_NAME))
        edit->setFocus();
    return TRUE;
}

void CSaveViewDialog::OnOK()
{
    // Blanks are trimmed only for the empty test: a name of spaces is refused, but a leading space
    // in any other name is kept for the lookup and the save.
    const QString name = GetDlgItemText(IDC_NAME).left(kMaxNameLength);
    if (name.trimmed().isEmpty()) {
        AfxMessageBox(QStringLiteral("Please enter a descriptive name for your view."), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    CSavedViewManager& views = theProject.savedViewManager();
    // The project's views are searched first, so a name found there is called a project view in
    // the question, whether or not a global one shares it.
    const bool inProject = views.findView(svProject, name) != CSavedViewManager::kNotFound;
    const bool replacing = inProject || views.findView(svGlobal, name) != CSavedViewManager::kNotFound;
    // No is the default button, so pressing Enter at once replaces nothing. Any answer but Yes
    // returns before CDialog::OnOK, which leaves the dialog open for another name.
    if (replacing
        && AfxMessageBox(QStringLiteral("Are you sure you wish to replace the previously saved %1 view: '%2'?.")
                             .arg(inProject ? QStringLiteral("project") : QStringLiteral("global"), name),
                         MB_YESNO | MB_DEFBUTTON2 | MB_ICONINFORMATION)
            != IDYES)
        return;

    // The new name goes on a copy, so a failed save leaves the caller's filter with its old name.
    CWindowFilter saved = m_filter;
    saved.setName(name);
    const int kind = IsDlgButtonChecked(IDC_GLOBAL_STYLE) ? svGlobal : svProject;
    const bool done = replacing ? views.updateView(saved) : views.addView(kind, saved);
    if (!done) {
        // The styles file of the program-wide views could not be written: nothing was kept.
        AfxMessageBox(QStringLiteral("The view '%1' could not be saved.").arg(name), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    m_filter.setName(name);
    CDialog::OnOK();
}

QStringList SavedViewNames()
{
    QStringList names;
    const CSavedViewManager& views = theProject.savedViewManager();
    // The manager counts views from 1, and a place that yields no view is skipped.
    for (int i = 1; i <= views.views(svAll); ++i)
        if (const CWindowFilter* view = views.view(svAll, i))
            names << view->name();
    return names;
}

int SaveViewDialog(QWidget* parent, CWindowFilter& filter)
{
    CSaveViewDialog dialog(filter, parent);
    return int(dialog.DoModal());
}
