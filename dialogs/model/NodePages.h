#pragma once
// The pages of the node sheet. Each edits the scratch node it is given (never a model node),
// writes its values into it on apply and marks the field groups it wrote with CData::setCopyFlag,
// so that the entry function can apply only those groups to many nodes:
//
//   TNodeLocationPage (node, mode)  name and place, in Cartesian, cylindrical (polar) or spherical
//                                   terms; flags 1 (name changed) and 100 (location)
//   TNodeMovePage (node)            moves every selected node by a distance (101) or aligns them
//                                   on the checked axes (102, 103, 104)
//   TNodeSupportPage (node, mode)   support conditions, by typical type or direction by direction;
//                                   1500 (modes 1, 2), or 1501 and 1502..1507 per direction set
//   TNodeMassPage (node, mode)      lumped translational and rotational mass; 1508
//
// The location, move and mass pages remember the last entries for the rest of the run (the
// location's coordinate system and, in a plane structure, its z go back when another project is
// open); resetRemembered puts everything back as at start-up.
#include "dialogs/framework/BVPropertyPage.h"
#include "dialogs/framework/DialogMode.h"

#include <cstdint>

class CNode;
class CUnitsEditCtrl;
class QLabel;

class TNodeLocationPage : public CBVPropertyPage
{
    Q_OBJECT

public:
    enum : int {
        IDD = 3110,
        IDC_NAME = 1000,
        IDC_CARTESIAN = 1001,
        IDC_CYLINDRICAL = 1002,
        IDC_SPHERICAL = 1003,
        IDC_LABEL1 = 1004,
        IDC_LABEL2 = 1005,
        IDC_LABEL3 = 1006,
        IDC_VALUE1 = 1007,
        IDC_VALUE2 = 1008,
        IDC_VALUE3 = 1009,
        IDC_PICTURE = 1010,
        IDC_NAME_LABEL = 1011,
    };
    enum ESystem : int { Cartesian = 0, Cylindrical = 1, Spherical = 2 };
    static const int smHelpContext[];

    TNodeLocationPage(CNode& node, ETDialog mode);

    BOOL OnInitDialog() override;
    BOOL OnKillActive() override;
    BOOL OnApply() override;

    // The remembered coordinate system (ESystem).
    static int rememberedSystem() { return ms_system; }
    static void resetRemembered();
    // The picture shown (its resource name).
    QString pictureName() const { return m_picture; }

private:
    void display();
    // Reads the fields in the remembered system; false (with the edit's message shown) when one
    // of them does not hold a value.
    bool readFields(bool report);
    void onSystemClicked();
    void takeName();
    void writeCaption();
    bool twoDimensional() const;

    CNode& m_node;
    ETDialog m_mode;
    CUnitsEditCtrl* m_value[3];
    QLabel* m_pictureLabel;
    QString m_picture;
    bool m_filling = false;

    static int ms_system;
    static double ms_x, ms_y, ms_z, ms_r, ms_theta, ms_phi;
    static std::int64_t ms_projectId;
};

class TNodeMovePage : public CBVPropertyPage
{
    Q_OBJECT

public:
    enum : int {
        IDD = 3111,
        IDC_MOVE = 1100,
        IDC_ALIGN = 1101,
        IDC_ALIGN_X = 1102,
        IDC_ALIGN_Y = 1103,
        IDC_ALIGN_Z = 1104,
        IDC_MOVE_X_LABEL = 1105,
        IDC_MOVE_Y_LABEL = 1106,
        IDC_MOVE_Z_LABEL = 1107,
        IDC_VALUE_X = 1108,
        IDC_VALUE_Y = 1109,
        IDC_VALUE_Z = 1110,
    };
    static const int smHelpContext[];

    explicit TNodeMovePage(CNode& node);

    BOOL OnInitDialog() override;
    BOOL OnApply() override;

    static void resetRemembered();

private:
    void modeChanged();
    void axisChanged();
    bool twoDimensional() const;

    CNode& m_node;
    CUnitsEditCtrl* m_value[3];

    static bool ms_align;
    static double ms_value[3];
};

class TNodeSupportPage : public CBVPropertyPage
{
    Q_OBJECT

public:
    enum : int {
        IDD = 3112,
        IDC_FREE = 1200,
        IDC_SUPPORT_TYPE = 1201,
        IDC_TYPE_LIST = 1202,
        IDC_FIXED_LABEL = 1203,
        IDC_DIRECTION = 1204, // + the 0-based direction (X, Y, Z displacement, X, Y, Z rotation)
        IDC_WARPING = 1210,
        IDC_PICTURE = 1211,
    };
    static const int smHelpContext[];

    TNodeSupportPage(CNode& node, ETDialog mode);

    BOOL OnInitDialog() override;
    BOOL OnApply() override;

    QString pictureName() const { return m_picture; }

private:
    void refresh(bool refill);
    void onFreeOrTypeClicked();
    void onTypeChosen();

    CNode& m_node;
    ETDialog m_mode;
    bool m_free;
    int m_state;
    bool m_firstRefresh = true;
    QLabel* m_pictureLabel;
    QString m_picture;
};

class TNodeMassPage : public CBVPropertyPage
{
    Q_OBJECT

public:
    enum : int {
        IDD = 3113,
        IDC_SET_FOR_GROUP = 1300,
        IDC_MASS_LABEL = 1301,
        IDC_MASS = 1302,
        IDC_ROTATIONAL_LABEL = 1303,
        IDC_ROTATIONAL = 1304,
    };
    static const int smHelpContext[];

    TNodeMassPage(CNode& node, ETDialog mode);

    BOOL OnInitDialog() override;
    BOOL OnApply() override;

    static void resetRemembered();

private:
    void groupClicked();

    CNode& m_node;
    ETDialog m_mode;
    CUnitsEditCtrl* m_mass;
    CUnitsEditCtrl* m_rotational;

    static double ms_mass, ms_rotational;
};
