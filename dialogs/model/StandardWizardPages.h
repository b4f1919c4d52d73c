#pragma once
// The pages of the "Generate Standard Shapes" wizard (RunGenerateWizard), all on the wizard's
// state (TGenerateStandardPage::state()). Pages go by template id:
//
//   quadrilateral mesh  Shape (3036), then Mesh Nodes (3035) or Mesh Geometry (3037), then Mesh
//                       (3034, Finish)
//   disk or cylinder    Origin (3033), Rotation Axis (3038, only where the structure uses Z),
//                       Starting Axis (3039), then Disk (3029) or Cylinder (3028, Finish)
//   file shape          Origin (3033), Dimensions (3032), then Mesh (3031, Finish)
//
// Every page shows the shape's picture in control 424. Finish makes the shape through the
// controller as one undo step; a refusal is told and what was made stays as that step.
#include "dialogs/framework/BVPropertyPage.h"

#include <array>
#include <cstdint>
#include <functional>

class CNode;
struct CStandardWizardState;
class QRadioButton;
class CUnitsEditCtrl;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QWidget;

// The first page of the quadrilateral mesh and the other pages' common parts.
class TGenerateStandardPage : public CBVPropertyPage
{
    Q_OBJECT

public:
    // The picture, and the controls of a place given as a node or a point (nodeOrPoint).
    enum : int {
        IDC_PICTURE = 424,
        IDC_NODE_RADIO = 398,
        IDC_NODE_LIST = 399,
        IDC_POINT_RADIO = 425,
        IDC_X = 435,
        IDC_Y = 438,
        IDC_Z = 441,
    };
    TGenerateStandardPage(UINT id, const QString& caption, const int* help, const char* keywords);

    // What the wizard's pages, its entry function and the shape pictures share. It lives as long as
    // the program's session: the kept entries are offered again at the next run of the wizard.
    static CStandardWizardState& state();
    // Puts the state back as at the start of the program (tests).
    static void resetState();

protected:
    // The area right of the picture.
    QWidget* body() const { return m_body; }
    // Whether the structure uses the Z coordinate.
    static bool usesZ();
    QRadioButton* radio(QWidget* parent, int id, const QString& text);
    // Fills a node list with every node of the model (text its name, data its id).
    static void fillNodes(QComboBox* list);
    // The node the list names: its selected entry, else the entry whose text equals the typed text.
    static CNode* chosenNode(QComboBox* list);
    static void chooseNode(QComboBox* list, const CNode* node);
    // A group titled title of a place at a node ("Node:" and the list of nodes, editable) or at a
    // point ("Point:" and X, Y and Z, made into edits).
    QGroupBox* nodeOrPoint(const QString& title, std::array<CUnitsEditCtrl*, 3>& edits);
    // The place the group of nodeOrPoint gives (Z = 0 without Z); false, with a message or the
    // edit's own complaint, when the node is not one of the list or an edit is not valid.
    bool readPlace(const std::array<CUnitsEditCtrl*, 3>& edits, double p[3]);
    // A unit edit laid out in grid at row with its label.
    CUnitsEditCtrl* unitEdit(QWidget* parent, QGridLayout* grid, int row, int labelId, const QString& text, int id);
    // The message of the pages (caption "Brevant", exclamation).
    static void warn(const QString& text);
    // Shows the properties and the material of the plates to make ("Edit Plate Element", on a
    // copy of the controller's plate seed named "@@", which the properties page titles "Define
    // Meshed Plate Properties"); on OK they become the wizard's plate template. False on Cancel.
    bool plateStep();
    // Ends a run of a generator or a mesh maker under the progress dialog: closes the dialog and
    // tells of a run that did not end well unless the user cancelled it.
    static void endRun(bool ok);

private:
    QWidget* m_body;
};

// Origin: where the shape goes (a node or a point) and, for a file shape, its turn about an axis.
class TGenerateOriginPage : public TGenerateStandardPage
{
    Q_OBJECT

public:
    enum : int {
        IDD = 3033,
        IDC_AXIS_X = 405,
        IDC_AXIS_Y = 406,
        IDC_AXIS_Z = 407,
        IDC_ANGLE = 404,
    };
    static const int smHelpContext[];
    TGenerateOriginPage();
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;

private:
    void byNode(bool on);
    void showPoint(const double p[3]);
    std::array<CUnitsEditCtrl*, 3> m_point{};
    CUnitsEditCtrl* m_angle = nullptr;
};

// Rotation Axis and Starting Axis: a direction given as a global axis, by components, or by two
// nodes.
class TGenerateAxisPage : public TGenerateStandardPage
{
    Q_OBJECT

public:
    enum : int {
        IDC_LIST_RADIO = 378,
        IDC_LIST = 376,
        IDC_X = 436,
        IDC_Y = 439,
        IDC_Z = 442,
        IDC_NODES_RADIO = 402,
        IDC_NODE1 = 400,
        IDC_NODE2 = 401,
    };
    BOOL OnInitDialog() override;
    LRESULT OnWizardNext() override;

protected:
    TGenerateAxisPage(UINT id, const QString& caption, const int* help, bool start);
    // The global axis (0, 1, 2) the list's entry stands for; -1 for "User Defined".
    int entryAxis(int index) const;
    void applyEntry();
    void byNodes(bool on);
    bool m_start;
    double m_components[3];
    std::array<CUnitsEditCtrl*, 3> m_edits{};
};

class TGenerateRotationAxisPage : public TGenerateAxisPage
{
    Q_OBJECT

public:
    enum : int { IDD = 3038 };
    static const int smHelpContext[];
    TGenerateRotationAxisPage();
    BOOL OnSetActive() override;
    LRESULT OnWizardBack() override;
};

class TGenerateStartAxisPage : public TGenerateAxisPage
{
    Q_OBJECT

public:
    enum : int { IDD = 3039 };
    static const int smHelpContext[];
    TGenerateStartAxisPage();
    BOOL OnSetActive() override;
    LRESULT OnWizardBack() override;
};

// Dimensions and Mesh of a file shape: nine labelled fields, the first ones for the shape's letters.
class TGenerateLetterPage : public TGenerateStandardPage
{
    Q_OBJECT

public:
    static constexpr int kFields = 9;

protected:
    // Fields 1 to 8 have the ids firstEdit + 2 k and firstLabel + 2 k, the ninth ninthEdit and ninthEdit + 1.
    TGenerateLetterPage(UINT id, const QString& caption, const int* help, int firstEdit, int firstLabel, int ninthEdit);
    int editId(int k) const;
    int labelId(int k) const;
    // Shows the first count pairs with the descriptions.
    void showFields(int count, const QString* descriptions);
    std::array<CUnitsEditCtrl*, kFields> m_edits{};
    int m_firstEdit;
    int m_firstLabel;
    int m_ninthEdit;
};

class TGenerateGeneralParameterPage : public TGenerateLetterPage
{
    Q_OBJECT

public:
    enum : int { IDD = 3032, IDC_FIRST_EDIT = 408, IDC_FIRST_LABEL = 409, IDC_NINTH_EDIT = 444 };
    static const int smHelpContext[];
    TGenerateGeneralParameterPage();
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;
    LRESULT OnWizardBack() override;
};

class TGenerateGeneralGradationPage : public TGenerateLetterPage
{
    Q_OBJECT

public:
    enum : int { IDD = 3031, IDC_FIRST_EDIT = 379, IDC_FIRST_LABEL = 380, IDC_NINTH_EDIT = 446 };
    static const int smHelpContext[];
    TGenerateGeneralGradationPage();
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnWizardFinish() override;
    LRESULT OnWizardBack() override;
};
