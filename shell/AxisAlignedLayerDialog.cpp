/*
 * Builds and runs a dialog that defines a turned box through nine number edits, a fit check box
 * and a name. The edits hold the box being worked on: fillEdits writes a box into them and
 * readEdits makes one out of them. OnInitDialog must run before the edits are used, since it gives
 * them their units and values and then sets m_boxReady. The check box decides which box the
 * preview shows, fitBox or volume, and the preview goes to the graphic view that is active at that
 * moment.
 */
#include "shell/AxisAlignedLayerDialog.h"

#include "QMTCore/gui/UnitsEditCtrl.h"
#include "QMTData/Model.h"
#include "graphics/GraphicView.h"
#include "resources/Brevant10/Brevant10Module.h"
#include "shell/MainFrame.h"
#include "toolkit/core/MessageBox.h"
#include "toolkit/core/ResourceHandleScope.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

constexpr int kNameLength = 256;

COrientedBox modelBox(EScope scope)
{
    double min[3], max[3];
    // A scope without a bounding box gives a default box, so the corners are not read before they
    // are set.
    if (!theModel.boundingBox(min, max, scope))
        return COrientedBox();
    return COrientedBox(CAABB(CPoint3D(min[0], min[1], min[2]), CPoint3D(max[0], max[1], max[2])));
}

CGraphicView* previewView()
{
    CMainFrame* frame = GetMainFrame();
    return frame ? frame->windows().activeGraphicView() : nullptr;
}

} // namespace

CAxisAlignedLayerDialog::CAxisAlignedLayerDialog(const QString& volumeName, QWidget* parent)
    : CAxisAlignedLayerDialog(modelBox(EScope::All), volumeName, parent)
{
    // The constructor delegated to has set this to true. Setting it back marks a new volume, for
    // which OnInitDialog offers the fit, and holds off the edit handlers until the edits are
    // filled.
    m_boxReady = false;
}

CAxisAlignedLayerDialog::CAxisAlignedLayerDialog(const COrientedBox& box, const QString& volumeName, QWidget* parent)
    : CDialog(IDD, parent), volume(box), fitBox(box), name(volumeName), m_boxReady(true)
{
    const CResourceHandleScope program(Brevant10Module());
    setWindowTitle(QStringLiteral("Custom View Volume"));
    auto* top = new QVBoxLayout(this);
    const char* groups[3] = {"Location", "Size", "Orientation"};
    const char* labels[9] = {"X Center:", "Y Center:",   "Z Center:",   "X Size:",    "Y Size:",
                             "Z Size:",   "X Rotation:", "Y Rotation:", "Z Rotation:"};
    auto* row = new QHBoxLayout;
    for (int g = 0; g < 3; ++g) {
        auto* group = new QGroupBox(QString::fromLatin1(groups[g]), this);
        auto* grid = new QGridLayout(group);
        for (int i = 0; i < 3; ++i) {
            // k numbers the edits in the order of the labels and control ids: group 1, row 2 gives
            // k = 5, "Z Size:" and 1038 + 5 = 1043, which is IDC_Z_SIZE. The ids must therefore
            // stay consecutive.
            const int k = g * 3 + i;
            m_edits[size_t(k)] = new CUnitsEditCtrl(1, group);
            auto* label = new QLabel(QString::fromLatin1(labels[k]), group);
            label->setBuddy(m_edits[size_t(k)]);
            grid->addWidget(label, i, 0);
            grid->addWidget(SetDlgCtrlID(m_edits[size_t(k)], IDC_X_CENTER + k), i, 1);
            connect(m_edits[size_t(k)], &QLineEdit::editingFinished, this, [this] { OnEditKillFocus(); });
        }
        row->addWidget(group);
    }
    top->addLayout(row);
    auto* bottom = new QHBoxLayout;
    auto* fit = new QGroupBox(QStringLiteral("Fit Option"), this);
    auto* fitRow = new QVBoxLayout(fit);
    auto* fitCheck = new QCheckBox(QStringLiteral("Fit to Selected"), fit);
    fitRow->addWidget(SetDlgCtrlID(fitCheck, IDC_FIT_TO_SELECTED));
    connect(fitCheck, &QCheckBox::clicked, this, [this] { OnFitToSelected(); });
    bottom->addWidget(fit);
    auto* nameLabel = new QLabel(QStringLiteral("Name:"), this);
    auto* nameEdit = new QLineEdit(this);
    nameEdit->setMaxLength(kNameLength);
    nameLabel->setBuddy(nameEdit);
    bottom->addWidget(nameLabel);
    bottom->addWidget(SetDlgCtrlID(nameEdit, IDC_NAME), 1);
    connect(nameEdit, &QLineEdit::editingFinished, this, [this] { OnNameKillFocus(); });
    top->addLayout(bottom);
    auto* buttons = new QDialogButtonBox(this);
    SetDlgCtrlID(buttons->addButton(QDialogButtonBox::Ok), IDOK);
    SetDlgCtrlID(buttons->addButton(QDialogButtonBox::Cancel), IDCANCEL);
    top->addWidget(buttons);
}

CAxisAlignedLayerDialog::~CAxisAlignedLayerDialog() = default;

void CAxisAlignedLayerDialog::setupEdits()
{
    for (int k = 0; k < 9; ++k)
        m_edits[size_t(k)]->SetupControl(IDC_X_CENTER + k, m_edits[size_t(k)]->parentWidget(),
                                         k < 6 ? unLength : unAngle, urAny);
}

void CAxisAlignedLayerDialog::fillEdits(const COrientedBox& box)
{
    const CPoint3D centre = box.Center();
    const CPoint3D& turn = box.Orientation();
    const double values[9] = {centre.x,    centre.y, centre.z, box.Width(), box.Height(),
                              box.Depth(), turn.x,   turn.y,   turn.z};
    for (int k = 0; k < 9; ++k)
        m_edits[size_t(k)]->SetValue(values[k]);
}

// Stops at the first invalid edit and leaves box untouched then, so the caller gets a whole new
// box or none.
bool CAxisAlignedLayerDialog::readEdits(COrientedBox& box)
{
    double values[9];
    for (int k = 0; k < 9; ++k) {
        if (!m_edits[size_t(k)]->HasValidData())
            return false;
        values[k] = m_edits[size_t(k)]->GetValue();
    }
    box = COrientedBox(CPoint3D(values[0], values[1], values[2]), values[3], values[4], values[5],
                       CPoint3D(values[6], values[7], values[8]));
    return true;
}

BOOL CAxisAlignedLayerDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(IDC_NAME, name);
    EnableDlgItem(IDC_FIT_TO_SELECTED, FALSE);
    // Only a new volume can be fitted. With a box passed in, m_boxReady is already true and the
    // check box stays disabled.
    if (!m_boxReady && theModel.isSomethingSelected()) {
        fitBox = modelBox(EScope::Selected);
        EnableDlgItem(IDC_FIT_TO_SELECTED, TRUE);
        CheckDlgButton(IDC_FIT_TO_SELECTED, BST_CHECKED);
    }
    setupEdits();
    fillEdits(IsDlgButtonChecked(IDC_FIT_TO_SELECTED) ? fitBox : volume);
    m_boxReady = true;
    volume.init_planes();
    fitBox.init_planes();
    updatePreview();
    return TRUE;
}

void CAxisAlignedLayerDialog::OnEditKillFocus()
{
    if (!m_boxReady)
        return;
    COrientedBox changed;
    if (!readEdits(changed))
        return; // left as typed; OK says what is wrong
    // Cleared before the preview is updated, because updatePreview chooses by this check box and
    // would go on showing fitBox instead of the typed box.
    CheckDlgButton(IDC_FIT_TO_SELECTED, BST_UNCHECKED);
    volume = changed;
    updatePreview();
}

void CAxisAlignedLayerDialog::OnFitToSelected()
{
    if (!m_boxReady)
        return;
    // volume is not changed here, so unchecking brings back the box that stood before the fit.
    fillEdits(IsDlgButtonChecked(IDC_FIT_TO_SELECTED) ? fitBox : volume);
    updatePreview();
}

// OnOK does not read the name edit, so the name the caller gets is the one stored here.
void CAxisAlignedLayerDialog::OnNameKillFocus()
{
    name = GetDlgItemText(IDC_NAME).left(kNameLength);
}

void CAxisAlignedLayerDialog::OnOK()
{
    COrientedBox box;
    // All edits are checked before volume changes, so a refused OK leaves volume and the preview
    // as they were.
    for (CUnitsEditCtrl* edit : m_edits)
        if (!edit->HasValidData(nullptr, true))
            return; // the edit has said why; the dialog stays
    // A fitted box reaches volume this way too, since the edits show fitBox while the check box is
    // checked.
    readEdits(box);
    volume = box;
    CheckDlgButton(IDC_FIT_TO_SELECTED, BST_UNCHECKED);
    clearPreview();
    CDialog::OnOK();
}

void CAxisAlignedLayerDialog::OnCancel()
{
    clearPreview();
    CDialog::OnCancel();
}

void CAxisAlignedLayerDialog::updatePreview()
{
    CGraphicView* view = previewView();
    if (!view)
        return;
    view->setPreviewBox(IsDlgButtonChecked(IDC_FIT_TO_SELECTED) ? fitBox : volume);
    view->setPreview(true);
}

void CAxisAlignedLayerDialog::clearPreview()
{
    if (CGraphicView* view = previewView())
        view->setPreview(false);
}
