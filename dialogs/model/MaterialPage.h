#pragma once
// The "Material" page of the member and plate sheets and of the template and default-object
// editors: the element's material, replaced only by a choice from the material database (its
// values are shown, never typed), its colour, and for members the cracked-stiffness percentages
// of Iz, Iy and J (concrete only; 100 for every other material).
//
// Constructed on the element it edits, the mode (ETDialog) and the element kind (1 member,
// 2 plate). On apply it writes the percentages into the member's sections (as stiffness factors)
// and marks copy flag 300 (material; in mode 3 only when the material was replaced) and 721.
//
// In a member sheet the shape page finds this page among the sheet's pages: it writes a composite
// shape's material through it and locks the page's database choice while such a shape is chosen.
//
// The remembered values (material figures, percentages) last for the run and go back to their
// first values when another project is open; resetRemembered does it for tests.
#include "dialogs/framework/BVPropertyPage.h"
#include "dialogs/framework/DialogMode.h"

#include <cstdint>
#include <memory>

class CElement;
class CMaterial;
class CUnitsEditCtrl;
namespace MatDB {
class CDBMaterial;
}

class TMaterialPage : public CBVPropertyPage
{
    Q_OBJECT

public:
    enum : int {
        IDD = 3120,
        IDC_NAME = 1080,
        IDC_CHOOSE = 606,
        IDC_COLOR = 194,
        IDC_MODULUS = 301,
        IDC_POISSON = 697,
        IDC_DENSITY = 353,
        IDC_THERMAL = 130,
        IDC_STRENGTH = 970,
        IDC_CONCRETE = 550,
        IDC_BILINEAR_GROUP = 166,
        IDC_BILINEAR = 165,
        IDC_E2 = 303,
        IDC_YIELD = 1126,
        IDC_CRACKED_GROUP = 216,
        IDC_IZ = 220,
        IDC_IY = 217,
        IDC_J = 223,
        IDC_STRENGTH_LABEL = 2970,
        IDC_E2_LABEL = 2303,
        IDC_YIELD_LABEL = 2126,
        IDC_IZ_LABEL = 2220,
        IDC_IY_LABEL = 2217,
        IDC_J_LABEL = 2223,
        IDC_IZ_PERCENT = 3220,
        IDC_IY_PERCENT = 3217,
        IDC_J_PERCENT = 3223,
    };
    enum EKind : int { Member = 1, Plate = 2 };
    static const int smHelpContext[];

    TMaterialPage(CElement& element, ETDialog mode, int kind);
    ~TMaterialPage() override;

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnApply() override;

    // The shape page: a composite shape's material replaces the element's, and the page shows it
    // at its next activation.
    void setMaterialFromShape(const MatDB::CDBMaterial& material);
    void lockMaterial(bool locked) { m_locked = locked; }
    bool isMaterialLocked() const { return m_locked; }
    bool isMaterialChanged() const { return m_changed; }
    // The category of the last database material chosen here.
    const QString& categoryPath() const { return m_categoryPath; }
    // Mode 3: the text offered for the name box at the last activation ("<< varies >>" when the
    // selected elements have different materials).
    const QString& offeredName() const { return m_offeredName; }

    static void resetRemembered();

private:
    void onChoose();
    // Shows the material again; with validate, the percentage boxes must hold values (the box
    // says what is wrong) or it fails.
    bool redisplay(bool validate);
    void applyStiffnessRules();
    bool isMember() const { return m_kind == Member; }
    CMaterial& material();

    CElement& m_element;
    ETDialog m_mode;
    int m_kind;
    bool m_changed = false;
    bool m_refresh = false;
    bool m_locked = false;
    QString m_categoryPath;
    QString m_offeredName;
    std::unique_ptr<MatDB::CDBMaterial> m_dbMaterial;
    CUnitsEditCtrl* m_modulus;
    CUnitsEditCtrl* m_poisson;
    CUnitsEditCtrl* m_density;
    CUnitsEditCtrl* m_thermal;
    CUnitsEditCtrl* m_strength;
    CUnitsEditCtrl* m_e2;
    CUnitsEditCtrl* m_yield;
    CUnitsEditCtrl* m_percent[3]; // Iz, Iy, J
    QWidget* m_swatch;

    static double ms_strength, ms_modulus, ms_poisson, ms_density, ms_thermal, ms_e2, ms_yield;
    static double ms_percent[3];
    static std::int64_t ms_projectId;
};
