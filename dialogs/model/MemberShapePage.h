#pragma once
// The "Shape" page, the first of every member sheet (also the DXF import's member templates and
// the default-member editor): the member's name and its section, either a shape of the shape
// database (chosen in the shape picker and drawn on the page) or one of the eleven standard
// shapes given by its dimensions (with a picture). Leaving the page checks the dimensions (the
// edit's message, or the shape's own: "I flange thickness is greater than half the depth." and
// the like) and writes the section into the member; the page stays while they are wrong.
//
// Copy flags on apply: 1 (name, modes 1 and 2, when changed) and 1700 (shape and section, when
// the shape changed: a dimension edited, a standard shape or a database shape chosen).
//
// A composite database shape carries its material: it goes onto the material page of the sheet
// (materialPage), whose database choice stays locked while that shape is chosen.
//
// defaultMember: the page edits a template, not a member of the model: the sheet keeps its own
// caption, and the name box reads "Prefix:" (mode 2) or, in mode 3 (a template of many members,
// whose name prefix another page edits), is hidden.
//
// The standard type and dimensions last for the run (they go back when another project is open;
// resetRemembered does it for tests).
#include "QMTData/Property.h"
#include "dialogs/framework/BVPropertyPage.h"
#include "dialogs/framework/DialogMode.h"

#include <cstdint>
#include <memory>

class CMember;
class CSimpleDrawingWnd;
class TMaterialPage;
class CUnitsEditCtrl;
class QLabel;
namespace ShapeDB {
class CShapeDrawer;
}

class TMemberShapePage : public CBVPropertyPage
{
    Q_OBJECT

public:
    enum : int {
        IDD = 3121,
        IDC_NAME = 611,
        IDC_NAME_LABEL = 612,
        IDC_DATABASE = 244,
        IDC_DB_NAME = 243,
        IDC_CHOOSE = 896,
        IDC_STANDARD = 949,
        IDC_STANDARD_LIST = 948,
        IDC_DIMENSIONS = 284,
        IDC_DIM1 = 276, // boxes 276, 278, 280, 282; their labels one above
        IDC_PICTURE = 897,
        IDC_NO_PICTURE = 898,
        IDC_SHEAR_GROUP = 899,
        IDC_SHEAR_Y = 858,
        IDC_SHEAR_Z = 860,
        IDC_DRAWING = 9876,
    };
    static const int smHelpContext[];

    TMemberShapePage(CMember& member, ETDialog mode, int defaultMember = 0);
    ~TMemberShapePage() override;

    BOOL OnInitDialog() override;
    BOOL OnKillActive() override;
    BOOL OnApply() override;

    static int boxId(int box) { return IDC_DIM1 + 2 * box; }
    static int labelId(int box) { return IDC_DIM1 + 2 * box + 1; }
    // The working section (written into the member when the page is left).
    const CProperty& section() const { return m_section; }
    CSimpleDrawingWnd* drawingWindow() const { return m_drawing; }
    QString pictureName() const { return m_picture; }
    bool isShapeChanged() const { return m_shapeChanged; }
    // The material page of the sheet the page runs in (the first one), or null.
    TMaterialPage* materialPage() const;

    static int rememberedType() { return ms_type; }
    static double rememberedDimension(int box) { return ms_dims[box]; }
    static void resetRemembered();

private:
    void refresh();
    void loadDimensions();
    void onStandardClicked();
    void onDatabaseClicked();
    void onListChanged();
    void onDimensionChanged();
    void onChoose();
    void takeName();
    void writeCaption();
    void unlockMaterialPage();
    bool standardChecked() const;

    CMember& m_member;
    ETDialog m_mode;
    int m_defaultMember;
    CProperty m_section;
    bool m_shapeChanged = false;
    bool m_nameChanged = false;
    bool m_filling = false;
    bool m_noDatabaseShape = false;
    std::unique_ptr<ShapeDB::CShapeDrawer> m_drawer;
    CSimpleDrawingWnd* m_drawing;
    QLabel* m_pictureLabel;
    QString m_picture;
    CUnitsEditCtrl* m_box[4];
    CUnitsEditCtrl* m_shear[2];

    static int ms_type;
    static double ms_dims[4];
    static std::int64_t ms_projectId;
};
