#pragma once
// CMemberAddDialog ("Quick Add Members"): members one after another, each from a start (a node of
// the model or a coordinate) to an end (a node, a coordinate, or a length and three angles).
// "Create Member" adds the member as one undo step and moves on: the next member starts where the
// last one ended and runs on in the same direction. Close ends the dialog and undoes nothing. The
// modes and values are remembered for the whole run of the program.
//
// Angles: the end lies at start + R * (length, 0, 0), R the turn made from the Euler angles
// (-X angle, -Y angle, -Z angle) (CQuaternion), so a Z angle of 90 degrees points along Y. A
// structure in the XY plane turns members about Z alone.
#include "QMTCore/Point3D.h"
#include "toolkit/Dialog.h"

class CNode;
class CUnitsEditCtrl;
class QComboBox;

class CMemberAddDialog : public CDialog
{
    Q_OBJECT

public:
    enum : int {
        IDD = 209,
        IDC_START_AT_NODE = 1112,
        IDC_START_AT_POINT = 1114,
        IDC_START_NODE = 1113,
        IDC_START_X = 1049,
        IDC_START_Y = 1051,
        IDC_START_Z = 1050,
        IDC_START_X_LABEL = 1117,
        IDC_START_Y_LABEL = 1118,
        IDC_START_Z_LABEL = 1119,
        IDC_END_AT_NODE = 1115,
        IDC_END_AT_POINT = 1059,
        IDC_END_BY_ANGLES = 1061,
        IDC_END_NODE = 1116,
        IDC_END_X = 1052,
        IDC_END_Y = 1054,
        IDC_END_Z = 1053,
        IDC_END_X_LABEL = 1103,
        IDC_END_Y_LABEL = 1031,
        IDC_END_Z_LABEL = 1104,
        IDC_LENGTH = 1060,
        IDC_LENGTH_LABEL = 1108,
        IDC_ANGLE_X = 1095,
        IDC_ANGLE_Y = 1064,
        IDC_ANGLE_Z = 1096,
        IDC_ANGLE_X_LABEL = 1105,
        IDC_ANGLE_Y_LABEL = 1106,
        IDC_ANGLE_Z_LABEL = 1107,
        IDC_CREATE_MEMBER = 1111,
    };
    // Start mode: 0 at a node, 1 at a coordinate. End mode: 0 at a node, 1 at a coordinate, 2 by
    // length and angles.
    enum : int { modeNode = 0, modePoint = 1, modeAngles = 2 };

    // What the dialog remembers between openings (internal units).
    struct Remembered
    {
        int startMode = modePoint;
        int endMode = modePoint;
        CPoint3D start{0, 0, 0};
        CPoint3D end{0, 240, 0};
        double length = 240;
        CPoint3D angles{0, 0, M_PI / 2};
    };
    static Remembered& remembered();
    // Back to the values of program start (for tests).
    static void resetRemembered() { remembered() = Remembered(); }

    explicit CMemberAddDialog(QWidget* parent = nullptr);

    BOOL OnInitDialog() override;
    // Enter creates the member, as the button does; the dialog stays open.
    void OnOK() override;

    // The Euler angles of the direction from start to end (false when start and end coincide).
    static bool anglesOf(const CPoint3D& start, const CPoint3D& end, CPoint3D& angles);
    // The end at length along the direction of angles from start.
    static CPoint3D endOf(const CPoint3D& start, double length, const CPoint3D& angles);

private:
    enum : int { startEnd = 1, endEnd = 2 };

    void fillNodeLists();
    void pickNodeAt(int which);
    void selectNodeInList(int which, const CNode* node);
    void enableEntryControls();
    bool updateLengthAndAngles();
    void endFromLengthAndAngles();
    bool checkEndpoint(int which);
    void advanceToNextMember();
    void onCreateMember();
    void nodeChosen(int which);
    void showPoint(int which);
    void readPoint(int which);
    void rememberValues();
    QComboBox* list(int which) const;
    CUnitsEditCtrl* edit(int id) const;

    // The modes are remembered as they change.
    int& m_startMode = remembered().startMode;
    int& m_endMode = remembered().endMode;
    CPoint3D m_start;
    CPoint3D m_end;
    double m_length = 0;
    CPoint3D m_angles;
};
