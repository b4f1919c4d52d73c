#pragma once
// The pages of the Generate Copies wizard, all on one GenerateCopyOptions record:
//
//   TGenerateModelVsLoadPage  3020  "Copy What?": both, loading only or model objects only
//   TGeneratePatternPage      3021  rectangular, circular, mirror copy or linear
//   TGenerateLoadCopyTypePage 3024  loads to other cases or to other objects, and the factor
//   TGenerateRectangularPage  3026  copies and spacing per global axis
//   TGenerateRotationPage     3027  the axis of rotation and its centre (a node or a point)
//   TGenerateCircularPage     3022  the number of copies and the total or spacing angle
//   TGenerateLoadsPage        3023  "Which Loads?": none, the selected or all related loads
//   TGenerateLoadTypePage     3019  the load kinds to copy
//   TGenerateObjectListPage   3025  the target cases or objects of load copies
//   TGenerateLinearPage       3110  copies along one vector
//
// The pattern pages and "Which Loads?" run the copy engine on Finish (under the progress dialog,
// the wizard hidden meanwhile); the target list makes the load copies; the mirror choice runs the
// mirror plane dialog and closes the wizard. Validation messages have the caption "Generate
// Copies Check". The counts, spacings, centre, circular values and the factor are remembered for
// the run of the program (ResetGenerateCopyMemory puts them back as at start-up).
#include "dialogs/framework/BVPropertyPage.h"

class CBVListCtrl;
class CData;
class CUnitsEditCtrl;
class QVBoxLayout;
struct GenerateCopyOptions;

void ResetGenerateCopyMemory();
// Puts the remembered factor of load copies back to 1: a run that starts on the target list asks
// for none.
void ResetLoadCopyFactor();

class TGenerateCopyPage : public CBVPropertyPage
{
    Q_OBJECT

public:
    enum : int { IDC_PICTURE = 90 };
    TGenerateCopyPage(UINT id, const QString& caption, GenerateCopyOptions& options, const int* help,
                      const char* keywords, bool picture = true);

protected:
    bool isFirstPage() const;
    // Back and Next, or Next alone on the first page.
    void nextButtons();
    // Runs the chosen pattern with the wizard hidden; answers TRUE (the wizard finishes).
    BOOL runPattern();
    // A validation message (caption "Generate Copies Check").
    static void check(const QString& text);
    // The area where the page puts its controls, right of the picture.
    QWidget* body() const { return m_body; }
    // The body's column of controls, beginning with the (wrapped) text with that id.
    QVBoxLayout* textColumn(int id, const QString& text);

    GenerateCopyOptions& m_options;

private:
    QWidget* m_body;
};

// The pages that count the copies (rectangular, linear, circular): Next leads to "Which Loads?"
// when loads may follow the copies, else Finish runs the pattern; both only with valid entries.
class TGenerateCountPage : public TGenerateCopyPage
{
    Q_OBJECT

public:
    using TGenerateCopyPage::TGenerateCopyPage;
    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;
    BOOL OnWizardFinish() override;

protected:
    // Reads the entries into the record; false (the page stays) when one is refused.
    virtual bool validate() = 0;
    // The record's copies and spacing: at least one copy and one nonzero spacing, else the
    // message (false).
    bool copiesAndSpacingGiven(bool anyCopy) const;
};

class TGenerateModelVsLoadPage : public TGenerateCopyPage
{
    Q_OBJECT

public:
    enum : int { IDD = 3020, IDC_TEXT = 3100, IDC_BOTH = 3101, IDC_LOADS_ONLY = 3102, IDC_MODEL_ONLY = 3103 };
    static const int smHelpContext[];
    explicit TGenerateModelVsLoadPage(GenerateCopyOptions& options);
    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;
};

class TGeneratePatternPage : public TGenerateCopyPage
{
    Q_OBJECT

public:
    enum : int {
        IDD = 3021,
        IDC_TEXT = 3110,
        IDC_RECTANGULAR = 3111,
        IDC_CIRCULAR = 3112,
        IDC_MIRROR = 3113,
        IDC_LINEAR = 3114,
    };
    static const int smHelpContext[];
    explicit TGeneratePatternPage(GenerateCopyOptions& options);
    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;
    LRESULT OnWizardBack() override;
};

class TGenerateLoadCopyTypePage : public TGenerateCopyPage
{
    Q_OBJECT

public:
    enum : int {
        IDD = 3024,
        IDC_TEXT = 3120,
        IDC_TO_CASES = 3121,
        IDC_TO_OBJECTS = 3122,
        IDC_FACTOR_LABEL = 3123,
        IDC_FACTOR = 3124
    };
    static const int smHelpContext[];
    explicit TGenerateLoadCopyTypePage(GenerateCopyOptions& options);
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;
    LRESULT OnWizardBack() override;

private:
    CUnitsEditCtrl* m_factor;
};

class TGenerateRectangularPage : public TGenerateCountPage
{
    Q_OBJECT

public:
    enum : int {
        IDD = 3026,
        IDC_TEXT = 3130,
        IDC_MAKE_X_LABEL = 3131, // + 3 per axis: the label, the count, the spacing label, the spacing
        IDC_COUNT_X = 3132,
        IDC_SPACING_X_LABEL = 3133,
        IDC_SPACING_X = 3134,
    };
    static const int smHelpContext[];
    explicit TGenerateRectangularPage(GenerateCopyOptions& options);
    BOOL OnInitDialog() override;
    LRESULT OnWizardBack() override;
    static int countId(int axis) { return IDC_COUNT_X + 4 * axis; }
    static int spacingId(int axis) { return IDC_SPACING_X + 4 * axis; }

private:
    bool validate() override;
    CUnitsEditCtrl* m_count[3];
    CUnitsEditCtrl* m_spacing[3];
};

class TGenerateLinearPage : public TGenerateCountPage
{
    Q_OBJECT

public:
    enum : int {
        IDD = 3110,
        IDC_TEXT = 3150,
        IDC_MAKE_LABEL = 3151,
        IDC_COUNT = 3152,
        IDC_COPIES = 3153,
        IDC_X_LABEL = 3154,
        IDC_X = 3155
    };
    static const int smHelpContext[];
    explicit TGenerateLinearPage(GenerateCopyOptions& options);
    BOOL OnInitDialog() override;
    LRESULT OnWizardBack() override;
    static int componentId(int axis) { return IDC_X + 2 * axis; }

private:
    bool validate() override;
    CUnitsEditCtrl* m_count;
    CUnitsEditCtrl* m_vector[3];
};

class TGenerateRotationPage : public TGenerateCopyPage
{
    Q_OBJECT

public:
    enum : int {
        IDD = 3027,
        IDC_AXIS_GROUP = 3160,
        IDC_AXIS_X = 3161,
        IDC_AXIS_Y = 3162,
        IDC_AXIS_Z = 3163,
        IDC_CENTRE_GROUP = 3164,
        IDC_BY_NODE = 3165,
        IDC_NODE = 3166,
        IDC_BY_POINT = 3167,
        IDC_X_LABEL = 3168, // + 2 per axis
        IDC_X = 3169,
    };
    static const int smHelpContext[];
    explicit TGenerateRotationPage(GenerateCopyOptions& options);
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;
    LRESULT OnWizardBack() override;
    static int coordinateId(int axis) { return IDC_X + 2 * axis; }

private:
    void byNode(bool on);
    void showNode(const CData* node);
    CUnitsEditCtrl* m_centre[3];
};

class TGenerateCircularPage : public TGenerateCountPage
{
    Q_OBJECT

public:
    enum : int {
        IDD = 3022,
        IDC_TEXT = 3180,
        IDC_MAKE_LABEL = 3181,
        IDC_COUNT = 3182,
        IDC_COPIES = 3183,
        IDC_TOTAL = 3184,
        IDC_SPACING = 3185,
        IDC_ANGLE_LABEL = 3186,
        IDC_ANGLE = 3187,
        IDC_BETA = 3188,
    };
    static const int smHelpContext[];
    explicit TGenerateCircularPage(GenerateCopyOptions& options);
    BOOL OnInitDialog() override;
    LRESULT OnWizardBack() override;

private:
    bool validate() override;
    CUnitsEditCtrl* m_count;
    CUnitsEditCtrl* m_angle;
};

class TGenerateLoadsPage : public TGenerateCopyPage
{
    Q_OBJECT

public:
    enum : int { IDD = 3023, IDC_TEXT = 3190, IDC_NONE = 3191, IDC_SELECTED = 3192, IDC_ALL = 3193 };
    static const int smHelpContext[];
    explicit TGenerateLoadsPage(GenerateCopyOptions& options);
    BOOL OnSetActive() override;
    LRESULT OnWizardBack() override;
    BOOL OnWizardFinish() override;
};

class TGenerateLoadTypePage : public TGenerateCopyPage
{
    Q_OBJECT

public:
    enum : int {
        IDD = 3019,
        IDC_TEXT = 3200,
        IDC_NODAL = 3201,
        IDC_MEMBER = 3202,
        IDC_PLATE = 3203,
        IDC_AREA = 3204,
        IDC_DIAPHRAGM = 3205,
        IDC_SIDE = 3206,
    };
    static const int smHelpContext[];
    explicit TGenerateLoadTypePage(GenerateCopyOptions& options);
    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;
    LRESULT OnWizardBack() override;
};

class TGenerateObjectListPage : public TGenerateCopyPage
{
    Q_OBJECT

public:
    enum : int { IDD = 3025, IDC_PROMPT = 374, IDC_LIST = 362 };
    static const int smHelpContext[];
    explicit TGenerateObjectListPage(GenerateCopyOptions& options);
    BOOL OnSetActive() override;
    LRESULT OnWizardBack() override;
    BOOL OnWizardFinish() override;
    CBVListCtrl* list() const { return m_list; }

private:
    void fill();
    CBVListCtrl* m_list;
    std::vector<CData*> m_items;
};
