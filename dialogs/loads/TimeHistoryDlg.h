#pragma once
// CTimeHistoryDlg ("Dynamic Time History Case"): a time-history case, a service case marked as a
// time-step case: the number of steps and the time step, the Newmark parameters gamma and beta,
// the damping, and a forcing function that is harmonic, Ao * sin( w * t ), or read from a text
// file chosen with CForceFuncFileDlg. Only the scratch case is written (copy flags 103 to 109, 1
// the name, 101 include in analysis).
#include "QMTData/ForcingFunction.h"
#include "dialogs/framework/BVDialog.h"
#include "dialogs/framework/DialogMode.h"

class CServiceCase;
class CUnitsEditCtrl;

class CTimeHistoryDlg : public CBVDialog
{
    Q_OBJECT

public:
    enum : int {
        IDD = 3043,
        IDC_STEPS = 1024,
        IDC_INCREMENT = 1020,
        IDC_GAMMA = 1022,
        IDC_BETA = 1015,
        IDC_DAMPING = 1019,
        IDC_SOURCE = 1021,
        IDC_AO = 1013,
        IDC_W = 1025,
        IDC_AO_LABEL = 1014,
        IDC_W_LABEL = 1026,
        IDC_HARMONIC_TEXT = 1023,
        IDC_FILE = 1017,
        IDC_FILE_LABEL = 1018,
        IDC_BROWSE = 1016,
    };
    static const int smHelpContext[];
    static const QString& noFileText();

    CTimeHistoryDlg(QWidget* parent, CServiceCase& scratch, ETDialog mode);

    BOOL OnInitDialog() override;
    void OnOK() override;

    const CForcingFunction& forcingFunction() const { return m_function; }
    static void resetRemembered();

private:
    void sourceStep();

    CServiceCase& m_case;
    ETDialog m_mode;
    QString m_name;
    CForcingFunction m_function;
    // increment, gamma, beta, damping, Ao, w
    CUnitsEditCtrl* m_edit[6] = {};
};
