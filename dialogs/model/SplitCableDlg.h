#pragma once
// CSplitCableDlg ("Split Cable"): replaces one cable by a chain of cable segments with nodes on its
// hanging curve: segments of equal length, of equal horizontal projection, or of the lengths given
// (the last segment takes the rest). A node already standing at a split point is used. One undo
// step "Split Cable"; when the controller refuses a node or segment the whole step is taken back
// and the reason shown. Bad entries are refused with a message and the dialog stays open. The
// number of segments is remembered while the program runs.
#include "dialogs/framework/BVDialog.h"

#include <vector>

class CCable;
class CUnitsEditCtrl;

class CSplitCableDlg : public CBVDialog
{
    Q_OBJECT

public:
    enum : int {
        IDD = 3004,
        IDC_EQUAL = 1001,
        IDC_PROJECTION = 1002,
        IDC_EXACT = 1003,
        IDC_COUNT = 1004,
        IDC_COUNT_LABEL = 1005,
        IDC_LENGTHS = 1006,
        IDC_LENGTHS_LABEL = 1007,
        IDC_TOTAL = 1008,
    };
    static constexpr int kMinSegments = 2;
    static constexpr int kMaxSegments = 1000;
    static constexpr int kMaxLengths = 50;
    static const int smHelpContext[];
    static int smSegments;

    CSplitCableDlg(CCable& cable, QWidget* parent);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnEqualMethod();
    void OnExactMethod();

    // Splits cable at the fractions (increasing, strictly between 0 and 1) of its catenary length,
    // or with projections of its horizontal span, as one undo step "Split Cable". False, with the
    // reason, when the controller refused a part; then nothing has changed.
    static bool split(CCable& cable, const std::vector<double>& fractions, bool projections, QString& reason);

private:
    CCable& m_cable;
    CUnitsEditCtrl* m_lengths = nullptr;
};
