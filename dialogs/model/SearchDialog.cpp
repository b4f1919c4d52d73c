/*
 * Finds one model object, either by a typed name or by picking a member from a sorted list.
 * OnInitDialog fills the list and restores the last way of searching, and OnOK does the search and
 * keeps the id of what it found. The dialog closes only on a hit; otherwise a notice appears and
 * stays until the entry changes. Afterwards the caller asks foundNode and foundElement, of which
 * at most one gives a result.
 */
#include "dialogs/model/SearchDialog.h"

#include "QMTData/Model.h"
#include "QMTData/ModelLookup.h"
#include "QMTData/Node.h"
#include "QMTData/SortNames.h"
#include "toolkit/core/MessageBox.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

const int CSearchDialog::smHelpContext[] = {0};
// Static, so the next dialog opens with the way of searching used last.
bool CSearchDialog::smByName = true;

CSearchDialog::CSearchDialog(QWidget* parent) : CBVDialog(IDD, parent, smHelpContext, "find")
{
    setWindowTitle(QStringLiteral("Find Model Objects"));
    auto* top = new QVBoxLayout(this);
    top->addWidget(
        SetDlgCtrlID(new QRadioButton(QStringLiteral("Search for any model element by name:"), this), IDC_NAME_RADIO));
    auto* name = new QLineEdit(this);
    name->setMaxLength(kNameLength);
    top->addWidget(SetDlgCtrlID(name, IDC_NAME));
    top->addWidget(
        SetDlgCtrlID(new QRadioButton(QStringLiteral("Pick a member from the list:"), this), IDC_LIST_RADIO));
    top->addWidget(SetDlgCtrlID(new QComboBox(this), IDC_MEMBERS));
    auto* notice = new QLabel(QStringLiteral("Nothing found by that name, try again!"), this);
    notice->setStyleSheet(QStringLiteral("color: #b00020;"));
    top->addWidget(SetDlgCtrlID(notice, IDC_NOTICE));
    auto* hint = new QLabel(QStringLiteral("Hint: Toggle the Find Tool Window with the F7 key!"), this);
    hint->setEnabled(false);
    top->addWidget(SetDlgCtrlID(hint, IDC_HINT));
    auto* buttons = new QDialogButtonBox(this);
    SetDlgCtrlID(buttons->addButton(QDialogButtonBox::Ok), IDOK);
    SetDlgCtrlID(buttons->addButton(QDialogButtonBox::Cancel), IDCANCEL);
    top->addWidget(buttons);
    for (int id : {int(IDC_NAME_RADIO), int(IDC_LIST_RADIO)})
        connect(dlgItem<QRadioButton>(id), &QRadioButton::clicked, this, [this] { OnOption(); });
    // Filling the list in OnInitDialog also sends currentIndexChanged; that does no harm, as
    // OnNameChange just hides the notice.
    connect(name, &QLineEdit::textChanged, this, [this] { OnNameChange(); });
    connect(dlgItem<QComboBox>(IDC_MEMBERS), qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this] { OnNameChange(); });
}

CSearchDialog::~CSearchDialog()
{
    m_foundNode = 0;
    m_foundElement = 0;
}

BOOL CSearchDialog::OnInitDialog()
{
    CBVDialog::OnInitDialog();
    // Every member, in the natural order of names.
    std::vector<const CElement*> members;
    const int n = theModel.elements(eeMember, EScope::All).size();
    members.reserve(std::size_t(n));
    for (int i = 1; i <= n; ++i)
        members.push_back(theModel.element(eeMember, i, EScope::All));
    // The sort is stable, so members whose names compare equal stay in model order.
    std::stable_sort(members.begin(), members.end(),
                     [](const CElement* a, const CElement* b) { return sortNames(a->name(), b->name()) < 0; });
    auto* list = dlgItem<QComboBox>(IDC_MEMBERS);
    for (const CElement* m : members)
        list->addItem(m->name(), QVariant::fromValue(m->id()));
    // With no members there is no current entry, and OnOK then finds nothing.
    list->setCurrentIndex(list->count() > 0 ? 0 : -1);
    ShowDlgItem(IDC_NOTICE, FALSE);
    CheckRadioButton(IDC_NAME_RADIO, IDC_LIST_RADIO, smByName ? IDC_NAME_RADIO : IDC_LIST_RADIO);
    SetUpDisplay();
    return TRUE;
}

// Reads the name radio alone, since the two radios exclude each other.
void CSearchDialog::OnOption()
{
    smByName = IsDlgButtonChecked(IDC_NAME_RADIO) == BST_CHECKED;
    SetUpDisplay();
}

void CSearchDialog::SetUpDisplay()
{
    EnableDlgItem(IDC_NAME, smByName);
    EnableDlgItem(IDC_MEMBERS, !smByName);
}

void CSearchDialog::OnNameChange()
{
    ShowDlgItem(IDC_NOTICE, FALSE);
}

// Looks the node up by id at each call instead of holding a pointer. Null if nothing was found or
// the hit was an element.
const CNode* CSearchDialog::foundNode() const
{
    return m_foundNode ? modelLookup::node(m_foundNode) : nullptr;
}

const CElement* CSearchDialog::foundElement() const
{
    return m_foundElement ? modelLookup::element(m_foundElement) : nullptr;
}

void CSearchDialog::OnOK()
{
    // Forgets the result of an earlier try, so that an id left over cannot make a failed search
    // look like a hit.
    m_foundNode = 0;
    m_foundElement = 0;
    if (smByName) {
        const QString name = GetDlgItemText(IDC_NAME).left(kNameLength);
        if (!name.isEmpty()) {
            // A node goes before any element of the same name.
            if (const CNode* node = theModel.nodeByName(name)) {
                m_foundNode = node->id();
            } else {
                // The order decides between elements that share a name: with a spring and a cable
                // both called A1, the spring is found, and the break stops the search there.
                for (int kind : {int(eeSpring), int(eeMember), int(eePlanar), int(eeCable)})
                    if (const CElement* e = theModel.element(kind, name)) {
                        m_foundElement = e->id();
                        m_foundKind = ETElement(kind);
                        break;
                    }
            }
        }
    } else if (auto* list = dlgItem<QComboBox>(IDC_MEMBERS); list->currentIndex() >= 0) {
        // The item data is the member's id, so sorting the list does not affect which member is
        // found.
        m_foundElement = list->currentData().toUInt();
        m_foundKind = eeMember;
    }
    // An id of 0 stands for nothing found, for nodes and elements alike.
    if (m_foundNode || m_foundElement) {
        CBVDialog::OnOK();
        return;
    }
    // An empty name, an unknown name and an empty member list all end here, with the dialog still
    // open for another try.
    ShowDlgItem(IDC_NOTICE, TRUE);
    QApplication::beep();
}
