/*
 * Edits the analysis preferences through a working copy. The constructor copies the settings into
 * members and builds the controls, OnInitDialog shows the members, OnKillActive checks the
 * controls and takes them back into the members, and OnApply stores those that differ from the
 * settings. OnApply reads no control, so an edit reaches the settings only after OnKillActive has
 * accepted it.
 */
#include "dialogs/framework/IniAnalysisPage.h"

#include "BVUser/Controller.h"
#include "QMTData/Ini.h"
#include "QMTData/LoadTypes.h"
#include "toolkit/core/MessageBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QVBoxLayout>
#include <limits>

const int TIniAnalysisPage::smHelpContext[] = {IDC_MODE_SHAPES, 20035,     IDC_MODE_COUNT, 20036, IDC_MODE_SPIN,
                                               20036,           IDC_SHEAR, 20032,          0,     0};

TIniAnalysisPage::TIniAnalysisPage()
    : TIniPage(IDD, QStringLiteral("Behavior::Analysis"), smHelpContext, "preferences;analysis"),
      m_type(ini.analysis().staticAnalysisType), m_modeShapes(ini.desktop().calculateModeShapes),
      m_count(ini.desktop().modeShapes), m_shear(ini.desktop().shearDeformation)
{
    auto* top = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    auto* type = new QComboBox(this);
    SetDlgCtrlID(type, IDC_STATIC_TYPE);
    form->addRow(QStringLiteral("Default static analysis:"), type);
    top->addLayout(form);
    top->addWidget(
        SetDlgCtrlID(new QCheckBox(QStringLiteral("&Calculate dynamic mode shapes"), this), IDC_MODE_SHAPES));
    auto* countRow = new QHBoxLayout;
    countRow->addSpacing(20);
    countRow->addWidget(new QLabel(QStringLiteral("Number of mode shapes:"), this));
    auto* count = new QLineEdit(this);
    count->setMaximumWidth(80);
    SetDlgCtrlID(count, IDC_MODE_COUNT);
    countRow->addWidget(count);
    m_spin = new QScrollBar(Qt::Vertical, this);
    m_spin->setRange(-1, 1);
    m_spin->setFixedHeight(count->sizeHint().height());
    SetDlgCtrlID(m_spin, IDC_MODE_SPIN);
    countRow->addWidget(m_spin);
    countRow->addStretch(1);
    top->addLayout(countRow);
    top->addWidget(SetDlgCtrlID(
        new QCheckBox(QStringLiteral("&Include member shear deformations, using shear areas."), this), IDC_SHEAR));
    top->addStretch(1);

    // The scroll bar is a spinner: its arrows step the count; it never keeps a position.
    connect(m_spin, &QScrollBar::actionTriggered, this, [this](int action) {
        // The values of a vertical scroll bar grow downwards, so its up arrow is the subtracting
        // step. For a count, up has to mean more, hence the turned sign.
        if (action == QAbstractSlider::SliderSingleStepSub)
            stepModeCount(+1);
        else if (action == QAbstractSlider::SliderSingleStepAdd)
            stepModeCount(-1);
    });
    connect(m_spin, &QScrollBar::valueChanged, this, [this] {
        // Without the blocker, going back to 0 would emit valueChanged again from inside this
        // handler.
        const QSignalBlocker quiet(m_spin);
        m_spin->setValue(0);
    });
    mapCommand(IDC_MODE_SHAPES, [this] {
        followModeShapes();
        markModified();
    });
    mapCommand(IDC_SHEAR, [this] { markModified(); });
    mapNotify(CBN_SELCHANGE, IDC_STATIC_TYPE, [this] { markModified(); });
    mapNotify(EN_CHANGE, IDC_MODE_COUNT, [this] { markModified(); });
}

BOOL TIniAnalysisPage::OnInitDialog()
{
    TIniPage::OnInitDialog();
    SetDlgItemInt(IDC_MODE_COUNT, UINT(m_count));
    CheckDlgButton(IDC_SHEAR, m_shear ? BST_CHECKED : BST_UNCHECKED);
    auto* type = dlgItem<QComboBox>(IDC_STATIC_TYPE);
    for (const auto& name : StaticAnalysisTypeNames)
        type->addItem(QString::fromLatin1(name));
    type->setCurrentIndex(m_type);
    CheckDlgButton(IDC_MODE_SHAPES, m_modeShapes ? BST_CHECKED : BST_UNCHECKED);
    followModeShapes();
    // Cleared after the controls are filled, so that change notices raised by the filling do not
    // count as edits.
    m_pageModified = false;
    SetModified(FALSE);
    return TRUE;
}

// Reads the check box and not m_modeShapes, so code that sets the box has to do so before calling
// this.
void TIniAnalysisPage::followModeShapes()
{
    const bool on = IsDlgButtonChecked(IDC_MODE_SHAPES) == BST_CHECKED;
    EnableDlgItem(IDC_MODE_COUNT, on);
    EnableDlgItem(IDC_MODE_SPIN, on);
}

bool TIniAnalysisPage::stepModeCount(int delta)
{
    int count = 0;
    // The limits leave one unit free at each end of int, so adding a delta of +1 or -1 cannot
    // overflow. Text that parseInt refuses ends the step without a beep.
    if (!parseInt(GetDlgItemText(IDC_MODE_COUNT), std::numeric_limits<int>::min() + 1,
                  std::numeric_limits<int>::max() - 1, count))
        return false;
    count += delta;
    // The result is tested, not the starting value: 200 up gives 201 and is refused, while 201
    // down gives 200 and is taken.
    if (count < 1 || count > kMaxModeShapes) {
        QApplication::beep();
        return false;
    }
    SetDlgItemInt(IDC_MODE_COUNT, UINT(count));
    return true;
}

BOOL TIniAnalysisPage::OnKillActive()
{
    m_shear = IsDlgButtonChecked(IDC_SHEAR) == BST_CHECKED;
    m_modeShapes = IsDlgButtonChecked(IDC_MODE_SHAPES) == BST_CHECKED;
    // With mode shapes off the count is not read, so unusable text in the disabled edit cannot
    // hold the user on the page.
    if (m_modeShapes) {
        bool ok = false;
        // Read as 64 bits so that a number too large for int, such as 3000000000, still parses and
        // gets the message about the maximum.
        const qlonglong count = GetDlgItemText(IDC_MODE_COUNT).trimmed().toLongLong(&ok);
        if (!ok) {
            refuseInt(QStringLiteral("The number of mode shapes"), 1, kMaxModeShapes);
            return FALSE;
        }
        // Zero or less counts as switching mode shapes off, without a message; the controls are
        // brought into line with that.
        if (count < 1) {
            m_modeShapes = false;
            m_count = 0;
            CheckDlgButton(IDC_MODE_SHAPES, BST_UNCHECKED);
            SetDlgItemInt(IDC_MODE_COUNT, 0);
            followModeShapes();
        } else if (count > kMaxModeShapes) {
            AfxMessageBox(QStringLiteral("The maximum number of mode shapes is %1, please enter a smaller value.")
                              .arg(kMaxModeShapes),
                          MB_ICONEXCLAMATION);
            return FALSE;
        } else {
            m_count = int(count);
        }
    }
    // With nothing selected the index is -1 and m_type keeps its value.
    if (auto* type = dlgItem<QComboBox>(IDC_STATIC_TYPE); type && type->currentIndex() >= 0)
        m_type = type->currentIndex();
    return TIniPage::OnKillActive();
}

BOOL TIniAnalysisPage::OnApply()
{
    bool changed = false;
    auto store = [&changed](auto& field, auto value) {
        if (field != value) {
            field = value;
            changed = true;
        }
    };
    store(ini.analysis().staticAnalysisType, m_type);
    // Results found with or without shear deformation no longer hold once the switch turns.
    if (ini.desktop().shearDeformation != m_shear && theController.hasValidResults(-1))
        theController.invalidateAllResults();
    // Stored only now, because the test above needs the old setting to compare with.
    store(ini.desktop().shearDeformation, m_shear);
    store(ini.desktop().calculateModeShapes, m_modeShapes);
    // With mode shapes off the stored count stays as it was, so the 0 set by OnKillActive does not
    // replace it.
    if (m_modeShapes)
        store(ini.desktop().modeShapes, m_count);
    if (changed) {
        theController.haveNewIniValues();
        m_pageModified = false;
    }
    return TRUE;
}
