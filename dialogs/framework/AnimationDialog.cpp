/*
 * Lets the user choose how an animated result plays and turns the choice into a frame count and a
 * rate in frames per second. AnimationDialog sets up the resources and runs the dialog,
 * OnInitDialog fills the lists with their defaults, and OnOK does the arithmetic. One cycle of the
 * motion takes all the frames, so the rate is frames times cycles per second. Above 60 frames per
 * second the rate is held at 60 and the cycle gets fewer frames, which roughly keeps the speed.
 */
#include "dialogs/framework/AnimationDialog.h"

#include "QMTData/ResultCase.h"
#include "dialogs/framework/DialogPicture.h"
#include "resources/BVDialog/BVDialogModule.h"
#include "toolkit/core/MessageBox.h"
#include "toolkit/core/ResourceHandleScope.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

// Only the closing 0, so no control has a help entry.
const int CAnimationDialog::smHelpContext[] = {0};
// Must contain 12 and 20, which OnInitDialog looks up as the defaults. As every choice is a
// multiple of 4, even the factor 0.25 gives a whole rate, at least 4 * 0.25 = 1.
const int CAnimationDialog::kFrameChoices[10] = {4, 8, 12, 16, 20, 24, 28, 32, 36, 40};
// Cycles per second, in the same order as the labels in OnInitDialog; index 2, the factor 1, is
// preselected there.
const double CAnimationDialog::kSpeedFactors[6] = {0.25, 0.5, 1.0, 2.0, 4.0, 8.0};

namespace {

// The fastest rate the animations play at.
constexpr int kMaxFramesPerSecond = 60;

} // namespace

// The two result pointers are kept until OnOK writes through them, so their targets must outlive
// the dialog. Either may be null, and that value is then not returned.
CAnimationDialog::CAnimationDialog(QWidget* parent, const CResultCase* resultCase, double frequency, int* frames,
                                   int* framesPerSecond)
    : CBVDialog(IDD, parent, smHelpContext, "animation"), m_resultCase(resultCase), m_frequency(frequency),
      m_frames(frames), m_framesPerSecond(framesPerSecond)
{
    setWindowTitle(QStringLiteral("Animation Options"));
    auto* top = new QHBoxLayout(this);
    QLabel* picture = DialogPictureLabel(this);
    SetDlgCtrlID(picture, IDC_PICTURE);
    top->addWidget(picture, 0, Qt::AlignTop);
    auto* right = new QVBoxLayout;
    auto* grid = new QGridLayout;
    auto* framesLabel = new QLabel(QStringLiteral("&Animation frames:"), this);
    m_frameList = new QComboBox(this);
    SetDlgCtrlID(m_frameList, IDC_FRAMES);
    framesLabel->setBuddy(m_frameList);
    grid->addWidget(framesLabel, 0, 0);
    grid->addWidget(m_frameList, 0, 1);
    auto* speedLabel = new QLabel(QStringLiteral("Animation &speed:"), this);
    m_speedList = new QComboBox(this);
    SetDlgCtrlID(m_speedList, IDC_SPEED);
    speedLabel->setBuddy(m_speedList);
    grid->addWidget(speedLabel, 1, 0);
    grid->addWidget(m_speedList, 1, 1);
    right->addLayout(grid);
    auto* frequencyRow = new QHBoxLayout;
    m_trueFrequency = new QCheckBox(QStringLiteral("&True frequency display"), this);
    SetDlgCtrlID(m_trueFrequency, IDC_TRUE_FREQUENCY);
    frequencyRow->addWidget(m_trueFrequency);
    frequencyRow->addWidget(new QLabel(QStringLiteral("(cycles per second)"), this));
    frequencyRow->addStretch();
    right->addLayout(frequencyRow);
    right->addWidget(new QLabel(
        QStringLiteral("Note:  Hardware limitations may prevent\n          display of high frequency rates"), this));
    right->addStretch();
    right->addWidget(addButtonBox(true));
    top->addLayout(right);
    // The speed counts only when the mode shape does not play at its own frequency.
    connect(m_trueFrequency, &QCheckBox::toggled, this, [this](bool on) { m_speedList->setEnabled(!on); });
}

// A missing result case counts as an ordinary result, so callers need no null check of their own.
bool CAnimationDialog::modeShape() const
{
    return m_resultCase && m_resultCase->type() == ercModeShape;
}

BOOL CAnimationDialog::OnInitDialog()
{
    CBVDialog::OnInitDialog();
    ShowDialogPicture(qobject_cast<QLabel*>(GetDlgItem(IDC_PICTURE)), QStringLiteral("IDB_SETUP_WIZ"));
    m_trueFrequency->setChecked(false);
    // Requiring a positive frequency also protects OnOK, which divides by it.
    m_trueFrequency->setEnabled(modeShape() && m_frequency > 0);
    m_frameList->clear();
    for (int frames : kFrameChoices)
        m_frameList->addItem(QString::number(frames), frames);
    m_frameList->setCurrentIndex(m_frameList->findData(modeShape() ? 20 : 12));
    m_speedList->clear();
    const char* speeds[] = {"1/4", "1/2", "1", "2", "4", "8"};
    for (int i = 0; i < 6; ++i)
        m_speedList->addItem(QString::fromLatin1(speeds[i]), kSpeedFactors[i]);
    m_speedList->setCurrentIndex(2);
    m_speedList->setEnabled(true);
    return TRUE;
}

void CAnimationDialog::OnOK()
{
    // With no selection the data converts to 0, and the ordinary default of 12 frames is used.
    int frames = m_frameList->currentData().toInt();
    if (frames <= 0)
        frames = 12;
    int perSecond = 0;
    if (m_trueFrequency->isChecked() && modeShape()) {
        // The whole cycles per second times the frames of a cycle.
        perSecond = int(m_frequency) * frames;
        // The frequency loses its fraction before the multiplication: 2.7 at 20 frames gives 2 *
        // 20 = 40 frames per second, and 0.9 gives 0, which is raised to 1 here.
        if (perSecond < 1) {
            AfxMessageBox(QStringLiteral("The frequency of this mode shape is so low that it will be displayed at one "
                                         "frame per second."),
                          MB_ICONINFORMATION);
            perSecond = 1;
        } else if (perSecond > kMaxFramesPerSecond) {
            AfxMessageBox(QStringLiteral("The frequency of this mode shape is so high that it will be displayed at 60 "
                                         "frames/sec. and the total number of frames will be reduced."),
                          MB_ICONINFORMATION);
            // Fits one cycle into the frames that 60 per second allow. A frequency of 5.2 with 20
            // frames would need 100 per second, so the cycle gets int(60 / 5.2) = 11 frames. At
            // least 3 are kept, so at 30 the result is 3 and not 2.
            frames = std::max(3, int(kMaxFramesPerSecond / m_frequency));
            perSecond = kMaxFramesPerSecond;
        }
    } else {
        const double factor = m_speedList->currentData().toDouble();
        perSecond = int(frames * factor);
        if (perSecond > kMaxFramesPerSecond) {
            AfxMessageBox(QStringLiteral("The frequency of the selected motion is so high that it will be displayed at "
                                         "60 frames/sec. and the total number of frames will be reduced."),
                          MB_ICONINFORMATION);
            // The same reduction with the chosen factor: 20 frames at factor 4 would need 80 per
            // second, so 60 / 4 = 15 frames play at 60, still 4 cycles per second.
            frames = std::max(3, int(kMaxFramesPerSecond / factor));
            perSecond = kMaxFramesPerSecond;
        }
    }
    if (m_frames)
        *m_frames = frames;
    if (m_framesPerSecond)
        *m_framesPerSecond = perSecond;
    CBVDialog::OnOK();
}

int AnimationDialog(QWidget* parent, const CResultCase* resultCase, double frequency, int* frames, int* framesPerSecond)
{
    // Declared before the dialog so that it is destroyed after it: the module's resources stay
    // current while the dialog loads its picture and runs.
    const CResourceHandleScope resources(BVDialogModule());
    CAnimationDialog dialog(parent, resultCase, frequency, frames, framesPerSecond);
    return int(dialog.DoModal());
}
