#pragma once
// CConcentratedLoadDlg: what the dialogs that put one nodal load on every selected node, or one
// side load on every selected area side, share: the case, one of the twelve directions and kinds
// the structure allows ("Force X" .. "Moment Z", "Settlement X" .. "Rotation Z") and a magnitude.
// The dialog edits its caller's template load and never touches the model. On OK the template
// holds the case, the kind, the direction and the magnitude.
//
// Each dialog class remembers the last force, moment, settlement and rotation typed, for the rest
// of the run; the slot of a load follows its kind and whether its direction is a translation.
#include "dialogs/framework/BVDialog.h"

#include <array>

class CConcentratedLoad;
class CUnitsEditCtrl;
class QComboBox;

class CConcentratedLoadDlg : public CBVDialog
{
    Q_OBJECT

public:
    enum : int {
        IDC_CASE = 1001,
        IDC_DIRECTION_GROUP = 1002,
        IDC_DIRECTION = 1003,
        IDC_MAGNITUDE_GROUP = 1004,
        IDC_MAGNITUDE = 1005,
        IDC_SELECTION_GROUP = 1006,
        IDC_SELECTION = 1007,
        IDC_HINT = 1008,
    };
    // The remembered magnitudes: force, moment, settlement, rotation.
    using Remembered = std::array<double, 4>;

    BOOL OnInitDialog() override;
    void OnOK() override;

    // The twelve choices: text, direction and kind.
    struct Choice
    {
        const char* text;
        int direction;
        int kind;
    };
    static const Choice kChoices[12];

protected:
    struct Texts
    {
        QString caption, selectionGroup, hint;
    };
    CConcentratedLoadDlg(UINT idd, QWidget* parent, CConcentratedLoad& load, Remembered& remembered,
                         const int* helpContext, const char* keywords, const Texts& texts);

    // The selection line: the one selected object's name, or the count.
    virtual QString selectionLine() const = 0;
    // Whether a direction change first keeps the value typed (else the new slot's value replaces it).
    virtual bool keepsTypedValue() const = 0;

private:
    void OnDirectionChanged();
    int slot() const;
    void showSlot();

    CConcentratedLoad& m_load;
    Remembered& m_remembered;
    QComboBox* m_case = nullptr;
    QComboBox* m_direction = nullptr;
    CUnitsEditCtrl* m_magnitude = nullptr;
};
