#pragma once
// The pages of the built-in meshes of the "Generate Standard Shapes" wizard: the quadrilateral
// plate mesh (four corners, or a rectangle in a global plane), the disk and the cylinder. Their
// Finish asks for the plate properties ("Edit Plate Element") and makes the mesh as one undo step.
#include "dialogs/model/StandardWizardPages.h"

class QLabel;

// Reset of the values the mesh pages keep for the run of the program (tests).
void ResetStandardMeshMemory();

// Shape: rectangular or quadrilateral, and whether crossing members and plates are split.
class TGenerateQuadrilateralPage : public TGenerateStandardPage
{
    Q_OBJECT

public:
    enum : int {
        IDD = 3036,
        IDC_RECTANGULAR = 428,
        IDC_QUADRILATERAL = 426,
        IDC_QUAD_HINT = 427,
        IDC_RECT_HINT = 429,
        IDC_SPLIT = 945,
    };
    static const int smHelpContext[];
    TGenerateQuadrilateralPage();
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;

private:
    void showHint();
};

// Mesh Nodes: the four corners, each at a node or a point.
class TGenerateQuadrilateralNodePage : public TGenerateStandardPage
{
    Q_OBJECT

public:
    enum : int {
        IDD = 3035,
        IDC_CORNER = 377,
    };
    static const int smHelpContext[];
    TGenerateQuadrilateralNodePage();
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;
    LRESULT OnWizardBack() override;

    struct Corner
    {
        double p[3] = {0, 0, 0};
        bool bound = false;
        std::uint32_t node = 0;
    };
    const Corner& corner(int i) const { return m_corners[std::size_t(i)]; }

private:
    // Stores the edits into the shown corner (when they hold valid values) and shows corner i.
    void showCorner(int i);
    bool storeShown(bool report);
    void bind(bool on);
    std::array<Corner, 4> m_corners;
    int m_shown = 0;
    std::array<CUnitsEditCtrl*, 3> m_edits{};
};

// Mesh Geometry: a rectangle of L by W in a global plane from a corner.
class TGenerateQuadrilateralRectPage : public TGenerateStandardPage
{
    Q_OBJECT

public:
    enum : int {
        IDD = 3037,
        IDC_XY = 437,
        IDC_YZ = 440,
        IDC_ZX = 443,
        IDC_L = 434,
        IDC_W = 395,
    };
    static const int smHelpContext[];
    TGenerateQuadrilateralRectPage();
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;
    LRESULT OnWizardBack() override;

private:
    void byNode(bool on);
    int m_plane = 2;
    bool m_byNode = false;
    CUnitsEditCtrl* m_l = nullptr;
    CUnitsEditCtrl* m_w = nullptr;
    std::array<CUnitsEditCtrl*, 3> m_origin{};
};

// The pages that end with a mesh: M and N with the count of elements, Finish.
class TGenerateMeshCountPage : public TGenerateStandardPage
{
    Q_OBJECT

public:
    enum : int { IDC_M = 396, IDC_N = 397, IDC_COUNT = 403, IDC_SPLIT = 945 };

protected:
    TGenerateMeshCountPage(UINT id, const QString& caption, const int* help, QString notPositive);
    // Adds the M and N edits (and the count text) to grid from row on.
    void addCounts(QGridLayout* grid, int row, const QString& mText, const QString& nText);
    void setupCounts(int m, int n);
    // M and N read and checked; false (the page stays) for an invalid or a count below 1.
    bool readCounts(int& m, int& n);
    void updateCount();
    // Makes the mesh under the progress dialog in the group change label (the wizard hidden);
    // make answers whether the maker accepted it.
    void makeMesh(const QString& label, const QString& progress, const std::function<bool()>& make);
    CUnitsEditCtrl* m_m = nullptr;
    CUnitsEditCtrl* m_n = nullptr;
    QString m_notPositive;
    bool m_ready = false;
};

// Mesh: M by N plates over the four corners.
class TGenerateQuadrilateralNMPage : public TGenerateMeshCountPage
{
    Q_OBJECT

public:
    enum : int { IDD = 3034 };
    static const int smHelpContext[];
    TGenerateQuadrilateralNMPage();
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnWizardFinish() override;
    LRESULT OnWizardBack() override;
};

// Disk (inner and outer radius) and Cylinder (radius and length), each over an interior angle.
class TGenerateRoundMeshPage : public TGenerateMeshCountPage
{
    Q_OBJECT

public:
    enum : int { IDC_SIZE1 = 431, IDC_SIZE2 = 432, IDC_ANGLE = 433 };
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnWizardFinish() override;
    LRESULT OnWizardBack() override;

protected:
    TGenerateRoundMeshPage(UINT id, const QString& caption, const int* help, bool cylinder);
    bool m_cylinder;
    CUnitsEditCtrl* m_size1 = nullptr;
    CUnitsEditCtrl* m_size2 = nullptr;
    CUnitsEditCtrl* m_angle = nullptr;
};

class TGenerateDiskPage : public TGenerateRoundMeshPage
{
    Q_OBJECT

public:
    enum : int { IDD = 3029 };
    static const int smHelpContext[];
    TGenerateDiskPage();
};

class TGenerateCylinderPage : public TGenerateRoundMeshPage
{
    Q_OBJECT

public:
    enum : int { IDD = 3028, IDC_RADIUS = 430, IDC_LENGTH = 395 };
    static const int smHelpContext[];
    TGenerateCylinderPage();
};
