#pragma once
// The pages of the spring sheet and the element options shared with the member sheet:
//
//   TSpringPropertiesPage (spring, mode, prefix)  name, displacement or rotational kind, stiffness
//                                                 or infinitely stiff; flags 1, 1900, 1903
//   TSpringDirectionPage (spring, mode, prefix)   the node (hidden with prefix) and the direction,
//                                                 standard or free numbers; flags 1901, 1904
//   TElementOptionsPage (element, mode)           one-way action (301) and, for members of a
//                                                 structure that carries bending, the centerline
//                                                 offsets z and y (719, 720)
//
// With prefix the name field edits a name prefix and the node choice is hidden (the default
// objects of the preferences). The pages remember their last entries for the run: the kind, the
// infinite flag and the standard direction go back when another project is open;
// ResetSpringPagesMemory puts everything back as at start-up.
//
// The selection tests look at the selected elements of the model; each is true when nothing is
// selected and remembers what it found for the pages of a group edit.
#include "dialogs/framework/BVPropertyPage.h"
#include "dialogs/framework/DialogMode.h"

class CElement;
class CMember;
class CSpring;
class CUnitsEditCtrl;
class QLabel;

// The standard direction (1 +X, 2 -X, 3 +Y, 4 -Y, 5 +X-Y, 6 -X-Y, 7 +Z, 8 -Z) whose components all
// lie within 0.01 of (x, y, z); in a plane structure only X and Y are compared and only 1 to 6
// tried. 0 when none matches.
int FindStandardSpringDirection(double x, double y, double z);

bool SelectedSpringsShareKind();
bool SelectedSpringsShareStiffness();
bool SelectedSpringsShareDirection();
bool SelectedElementsShareOneWayAction();
bool SelectedMembersShareOffsets();

void ResetSpringPagesMemory();

class TSpringPropertiesPage : public CBVPropertyPage
{
    Q_OBJECT

public:
    enum : int {
        IDD = 3114,
        IDC_NAME_LABEL = 1400,
        IDC_NAME = 1401,
        IDC_DISPLACEMENT = 1402,
        IDC_ROTATIONAL = 1403,
        IDC_INFINITE = 1404,
        IDC_STIFFNESS_LABEL = 1405,
        IDC_STIFFNESS = 1406,
    };
    static const int smHelpContext[];

    TSpringPropertiesPage(CSpring& spring, ETDialog mode, bool prefix);

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnKillActive() override;
    BOOL OnApply() override;

private:
    void writeCaption();
    void kindClicked();
    void infiniteClicked();
    void showStiffnessOfKind();

    CSpring& m_spring;
    ETDialog m_mode;
    bool m_prefix;
    CUnitsEditCtrl* m_stiffness;
    bool m_filling = false;
    // Mode 3: what the page showed, so that OK without a change applies nothing.
    QString m_shownText;
    int m_shownBox = 0;
};

class TSpringDirectionPage : public CBVPropertyPage
{
    Q_OBJECT

public:
    enum : int {
        IDD = 3115,
        IDC_NODE_LABEL = 1500,
        IDC_NODE = 1501,
        IDC_STANDARD = 1502,
        IDC_X_LABEL = 1503,
        IDC_Y_LABEL = 1504,
        IDC_Z_LABEL = 1505,
        IDC_X = 1506,
        IDC_Y = 1507,
        IDC_Z = 1508,
    };
    static const int smHelpContext[];

    TSpringDirectionPage(CSpring& spring, ETDialog mode, bool prefix);

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnKillActive() override;
    BOOL OnApply() override;

private:
    void standardChosen();
    void showShown();
    bool nodeChoice() const;

    CSpring& m_spring;
    ETDialog m_mode;
    bool m_prefix;
    CUnitsEditCtrl* m_value[3];
    bool m_groupDirection = false;
    bool m_sharedShown = false;
};

class TElementOptionsPage : public CBVPropertyPage
{
    Q_OBJECT

public:
    enum : int {
        IDD = 3116,
        IDC_LINEAR = 1600,
        IDC_TENSION = 1601,
        IDC_COMPRESSION = 1602,
        IDC_PICTURE = 1603,
        IDC_OFFSETS = 1604,
        IDC_OFFSET_Z_LABEL = 1605,
        IDC_OFFSET_Z = 1606,
        IDC_OFFSET_Y_LABEL = 1607,
        IDC_OFFSET_Y = 1608,
    };
    static const int smHelpContext[];

    TElementOptionsPage(CElement& element, ETDialog mode);

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnKillActive() override;
    BOOL OnApply() override;

    QString pictureName() const { return m_picture; }

private:
    void showPicture();
    bool showsOffsets() const;

    CElement& m_element;
    CMember* m_member;
    ETDialog m_mode;
    CUnitsEditCtrl* m_offset[2]; // z, y
    bool m_offsetChanged[2] = {false, false};
    bool m_optionChanged = false;
    int m_shownOption = -1; // mode 3: the option all selected elements share (-1: none shown)
    QLabel* m_pictureLabel;
    QString m_picture;
};
