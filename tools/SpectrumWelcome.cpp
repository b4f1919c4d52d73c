/*
 * Turns the user's choice between a saved spectrum and a new one into the id of the page that
 * follows. The radio buttons and the code list keep that id in m_next, and Next works it out again
 * from the buttons before returning it. A saved spectrum is loaded into the shared
 * CSpectrumWizardState before the chart page opens. The code list is filled when the dialog is set
 * up, the saved list each time the page becomes active.
 */
#include "tools/SpectrumWelcome.h"

#include "dialogs/framework/DialogPicture.h"
#include "toolkit/DlgItems.h"
#include "toolkit/PropertySheet.h"
#include "toolkit/core/MessageBox.h"
#include "tools/ResponseSpectrum.h"
#include "tools/SpectrumFile.h"
#include "tools/SpectrumGraph.h"
#include "tools/SpectrumIBC03.h"
#include "tools/SpectrumUBC97.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

// Each radio button shares its help string with the list beside it: 9059 for viewing, 9060 for
// creating.
const int CSpectrumWelcome::smHelpContext[] = {IDD,      9061, IDC_SAVED,  9059, IDC_VIEW, 9059,
                                               IDC_CODE, 9060, IDC_CREATE, 9060, 0,        0};

QLabel* SpectrumPicture(QWidget* parent)
{
    QLabel* picture = DialogPictureLabel(parent);
    picture->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    ShowDialogPicture(picture, QStringLiteral("IDB_SPECTRUM"));
    CDlgItems::setId(picture, CSpectrumWelcome::IDC_PICTURE);
    return picture;
}

// Both lists start empty. The last connect looks the code list up by its id, so it has to come
// after the SetDlgCtrlID call that assigns the id.
CSpectrumWelcome::CSpectrumWelcome() : CToolPage(IDD, QStringLiteral("Response Spectrum Generator"), smHelpContext)
{
    auto* outer = new QHBoxLayout(this);
    outer->addWidget(SpectrumPicture(this), 0, Qt::AlignTop);
    auto* column = new QVBoxLayout;
    outer->addLayout(column, 1);
    column->addWidget(new QLabel(QStringLiteral("Welcome to the Response Spectrum Generator!"), this));
    column->addSpacing(12);
    auto* grid = new QGridLayout;
    auto* view = new QRadioButton(QStringLiteral("View a previously saved spectrum"), this);
    auto* create = new QRadioButton(QStringLiteral("Create a new spectrum"), this);
    grid->addWidget(SetDlgCtrlID(view, IDC_VIEW), 0, 0);
    grid->addWidget(SetDlgCtrlID(new QComboBox(this), IDC_SAVED), 0, 1);
    grid->addWidget(SetDlgCtrlID(create, IDC_CREATE), 1, 0);
    grid->addWidget(SetDlgCtrlID(new QComboBox(this), IDC_CODE), 1, 1);
    grid->setColumnStretch(1, 1);
    column->addLayout(grid);
    column->addStretch(1);
    connect(view, &QRadioButton::clicked, this, [this] { OnChoiceClicked(); });
    connect(create, &QRadioButton::clicked, this, [this] { OnChoiceClicked(); });
    connect(dlgItem<QComboBox>(IDC_CODE), &QComboBox::currentIndexChanged, this, [this] { OnCodeChanged(); });
}

BOOL CSpectrumWelcome::OnInitDialog()
{
    CToolPage::OnInitDialog();
    CSpectrumWizardState::kept().backPage = IDD;
    auto* code = dlgItem<QComboBox>(IDC_CODE);
    // Filling the list and selecting an entry change the current index, so OnCodeChanged already
    // runs during this set-up.
    code->clear();
    code->addItem(QStringLiteral("UBC 1997"));
    code->addItem(QStringLiteral("IBC 2003/2006"));
    code->setCurrentIndex(codeIBC);
    CheckRadioButton(IDC_VIEW, IDC_CREATE, IDC_VIEW);
    EnableDlgItem(IDC_CODE, FALSE);
    m_next = CSpectrumIBC03::IDD;
    return TRUE;
}

BOOL CSpectrumWelcome::OnSetActive()
{
    GetSheet()->SetWizardButtons(PSWIZB_NEXT);
    CSpectrumWizardState::kept().backPage = IDD;
    CSpectrumWizardState::kept().pending = false;
    auto* saved = dlgItem<QComboBox>(IDC_SAVED);
    // Without the clear, coming back to this page would list the titles twice.
    saved->clear();
    saved->addItems(ReadSpectrumTitles());
    if (saved->count() > 0)
        saved->setCurrentIndex(0);
    // Points m_next at a code page even while View is checked; OnWizardNext sets it again from the
    // buttons.
    OnCodeChanged();
    return CToolPage::OnSetActive();
}

void CSpectrumWelcome::OnChoiceClicked()
{
    if (IsDlgButtonChecked(IDC_VIEW) == BST_CHECKED) {
        EnableDlgItem(IDC_CODE, FALSE);
        EnableDlgItem(IDC_SAVED, TRUE);
        m_next = CSpectrumGraph::IDD;
    } else if (IsDlgButtonChecked(IDC_CREATE) == BST_CHECKED) {
        EnableDlgItem(IDC_SAVED, FALSE);
        EnableDlgItem(IDC_CODE, TRUE);
        OnCodeChanged();
    }
}

void CSpectrumWelcome::OnCodeChanged()
{
    switch (dlgItem<QComboBox>(IDC_CODE)->currentIndex()) {
    case codeUBC97:
        m_next = CSpectrumUBC97::IDD;
        break;
    case codeIBC:
        m_next = CSpectrumIBC03::IDD;
        break;
    // An emptied list has index -1, which leaves m_next as it was.
    default:
        break;
    }
}

LRESULT CSpectrumWelcome::OnWizardNext()
{
    // Needed because OnSetActive may have left a code page in m_next: with View checked, this
    // makes it the chart page.
    OnChoiceClicked();
    if (IsDlgButtonChecked(IDC_VIEW) == BST_CHECKED) {
        // The position in the list is also the entry number to load, so the list must keep the
        // order of ReadSpectrumTitles. An empty list gives -1.
        const int index = dlgItem<QComboBox>(IDC_SAVED)->currentIndex();
        if (index < 0) {
            AfxMessageBox(QStringLiteral("There is no saved spectrum to view.  Choose \"Create a new spectrum\" to "
                                         "make one."),
                          MB_ICONEXCLAMATION);
            return -1;
        }
        // Returning -1 keeps the wizard on this page, so the chart is not opened after a failed
        // load.
        if (!LoadSpectrumEntry(index, CSpectrumWizardState::kept().spectrum))
            return -1;
    }
    return m_next;
}

BOOL CSpectrumWelcome::OnWizardFinish()
{
    return TRUE;
}
