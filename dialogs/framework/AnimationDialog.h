#pragma once
// "Animation Options": the number of frames and the playing speed of an animated result, or, for a
// mode shape, playing it at its true frequency. AnimationDialog runs it; the frame count and the
// frames per second are written only on OK.
#include "dialogs/framework/BVDialog.h"

class CResultCase;
class QCheckBox;
class QComboBox;

class CAnimationDialog : public CBVDialog
{
    Q_OBJECT

public:
    enum : int { IDD = 3234, IDC_FRAMES = 1001, IDC_SPEED = 1002, IDC_TRUE_FREQUENCY = 1003, IDC_PICTURE = 1004 };
    static const int smHelpContext[];

    // frequency: of the mode shape, in hertz (0 for other results).
    CAnimationDialog(QWidget* parent, const CResultCase* resultCase, double frequency, int* frames,
                     int* framesPerSecond);

    BOOL OnInitDialog() override;
    void OnOK() override;

    // The choices of the two lists.
    static const int kFrameChoices[10];
    static const double kSpeedFactors[6];

private:
    bool modeShape() const;

    const CResultCase* m_resultCase;
    double m_frequency;
    int* m_frames;
    int* m_framesPerSecond;
    QComboBox* m_frameList = nullptr;
    QComboBox* m_speedList = nullptr;
    QCheckBox* m_trueFrequency = nullptr;
};

// Runs "Animation Options" for a result case; the modal result (IDOK, or IDCANCEL = 2).
int AnimationDialog(QWidget* parent, const CResultCase* resultCase, double frequency, int* frames,
                    int* framesPerSecond);
