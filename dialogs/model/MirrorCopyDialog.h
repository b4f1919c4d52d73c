#pragma once
// TMirrorCopyDialog "Mirror Copy Plane Definition": the plane across which the board's objects
// are copied as a mirror image. A global normal (X, Y or, with Z, Z) takes the plane through
// point 1; "Skewed" takes the plane through three points (the third point's node list is off in
// a plane structure). Each point is typed or taken from a node ("<Enter X,Y,Z>" types it). The
// calculated normal shows under the points, or why there is none; OK with no plane says so and
// stays. The dialog only defines the plane (plane()); the caller makes the copy.
#include "QMTCore/Plane3D.h"
#include "dialogs/framework/BVDialog.h"

class CUnitsEditCtrl;
class QComboBox;

class TMirrorCopyDialog : public CBVDialog
{
    Q_OBJECT

public:
    enum : int {
        IDD = 3071,
        IDC_NORMAL_LABEL = 3300,
        IDC_NORMAL = 3301,
        IDC_POINT1_GROUP = 3302, // + 10 per point: the group, its node list, X, Y, Z and their labels
        IDC_POINT1_NODE = 3303,
        IDC_POINT1_X = 3304,
        IDC_POINT1_Y = 3305,
        IDC_POINT1_Z = 3306,
        IDC_POINT1_Z_LABEL = 3309,
        IDC_CALCULATED_LABEL = 3340,
        IDC_CALCULATED = 3341,
    };
    static const int smHelpContext[];
    static int nodeId(int point) { return IDC_POINT1_NODE + 10 * point; }
    static int editId(int point, int axis) { return IDC_POINT1_X + 10 * point + axis; }

    explicit TMirrorCopyDialog(QWidget* parent);

    BOOL OnInitDialog() override;
    void OnOK() override;
    CPlane3D plane() const { return m_plane; }

private:
    void refresh();
    // Builds the plane from the points; false, with the reason in text, when there is none.
    bool buildPlane(QString& text);
    void readEdits();
    void normalChosen();
    void nodeChosen(int point);
    void showPlane();

    CUnitsEditCtrl* m_edit[3][3];
    double m_point[3][3] = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
    int m_normal = 0;
    bool m_skewed = false;
    CPlane3D m_plane;
};
