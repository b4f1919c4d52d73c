#pragma once
// CNewMemberLoadDlg ("Create New Member Load(s)"): one kind of load for every selected member: a
// concentrated force or moment, a uniform or linear distributed load, a temperature change or
// gradient, wind (with the area of any ice) or the weight of ice (typed, or computed by ASCE 7 from
// the design criteria and the case's wind criteria), or a row of concentrated loads at an offset
// and a spacing or at the 1/N points of the span. The dialog edits the template load its caller
// owns and never touches the model; NewMemberLoadDialog turns the template into loads.
//
// On OK the template holds the case, type, direction and global flag, the magnitudes, the offsets
// (or the full-length flag), the projected flag and, for wind and ice, the ASCE 7 flag, ice
// thickness, wind pressure, Cf and the reverse flag. Evenly Spaced Points keep the offset and the
// spacing as the two offsets; Fractional Span Points keep N / 100 as the first offset, and N and
// whether loads go at the span ends too are read from spanPoints() and spanEnds().
//
// The values last typed (per kind of value) are offered again for the rest of the run.
#include "QMTData/LoadTypes.h"
#include "dialogs/framework/BVDialog.h"

class CMemberLoad;
class CServiceCase;
class CUnitsEditCtrl;
class QComboBox;

class CNewMemberLoadDlg : public CBVDialog
{
    Q_OBJECT

public:
    enum : int {
        IDD = 3068,
        IDC_CASE = 1001,
        IDC_TYPE = 1002,
        IDC_DIRECTION_GROUP = 1003,
        IDC_DIRECTION = 1004,
        IDC_PROJECTED = 1005,
        IDC_OFFSET_GROUP = 1006,
        IDC_FULL_LENGTH = 1007,
        IDC_START_LABEL = 1008,
        IDC_START = 1009,
        IDC_END_LABEL = 1010,
        IDC_END = 1011,
        IDC_COUNT = 1012,
        IDC_SPAN_POINTS = 1013,
        IDC_SPAN_ENDS = 1014,
        IDC_MAGNITUDE_GROUP = 1015,
        IDC_ASCE7 = 1016,
        IDC_VALUE1_LABEL = 1017,
        IDC_VALUE1 = 1018,
        IDC_COMPUTED1 = 1019,
        IDC_VALUE2_LABEL = 1020,
        IDC_VALUE2 = 1021,
        IDC_COMPUTED2 = 1022,
        IDC_REVERSE = 1023,
        IDC_OVERRIDE_CF = 1024,
        IDC_CF = 1025,
        IDC_SELECTION_GROUP = 1026,
        IDC_SELECTION = 1027,
        IDC_LENGTH = 1028,
    };
    static const int smHelpContext[];

    CNewMemberLoadDlg(QWidget* parent, CMemberLoad& load);

    BOOL OnInitDialog() override;
    void OnOK() override;

    // Fractional Span Points after OK: N, and whether the two span ends are loaded too.
    int spanPoints() const;
    bool spanEnds() const { return m_spanEnds; }

    // The remembered entries back to their starting values (a new run of the program).
    static void resetRemembered();

private:
    void OnCaseChanged();
    void OnTypeChanged();
    void OnDirectionChanged();
    void OnFullLength();
    void OnASCE7();
    void OnReverse();
    void OnOverrideCf();
    void OnValueLeft();

    void typeChanged(bool initialising);
    void layOutMagnitudes();
    void layOutPositions();
    void refreshComputed();
    bool isForce() const;
    // Reads a field that holds text; false when it does not parse (the field says why).
    bool read(CUnitsEditCtrl* edit, double& value);
    bool holdsText(const CUnitsEditCtrl* edit) const;
    bool readSpan();

    CMemberLoad& m_load;
    int m_typeIndex = -1;
    bool m_initialising = false;
    bool m_spanEnds = false;
    QComboBox* m_case = nullptr;
    QComboBox* m_type = nullptr;
    QComboBox* m_direction = nullptr;
    CUnitsEditCtrl* m_value1 = nullptr;
    CUnitsEditCtrl* m_value2 = nullptr;
    CUnitsEditCtrl* m_start = nullptr;
    CUnitsEditCtrl* m_end = nullptr;
    CUnitsEditCtrl* m_count = nullptr;
    CUnitsEditCtrl* m_cf = nullptr;
};
