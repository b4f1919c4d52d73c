#pragma once
// "Analysis Performance": the number of internal sections per member under each kind of load
// (speed against accuracy of member results) and the iteration limit of one-way elements.
// PerformanceDialog runs it. On OK a new setting goes to the project through the controller (one
// undoable step), the custom counts and the iteration limit to the settings (ini).
#include "dialogs/framework/BVDialog.h"

#include <array>

class CUnitsEditCtrl;
class QComboBox;

class CPerformanceDialog : public CBVDialog
{
    Q_OBJECT

public:
    enum : int {
        IDD = 3236,
        IDC_SETTING = 1001,
        IDC_SECTIONS = 1010,       // + 0 no loads, 1 full-span, 2 partial-span, 3 concentrated
        IDC_SECTIONS_LABEL = 1020, // + the same
        IDC_ITERATIONS = 1030,
        IDC_MEMORY = 1031,
    };
    static const int smHelpContext[];

    explicit CPerformanceDialog(QWidget* parent);

    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    // Shows, enables and fills the four section rows as the setting asks.
    void showSetting();

    int m_setting = 0;
    std::array<int, 4> m_sections{};
    int m_iterations = 10;
    QComboBox* m_settingList = nullptr;
    CUnitsEditCtrl* m_sectionEdits[4] = {};
    CUnitsEditCtrl* m_iterationEdit = nullptr;
};

// Runs "Analysis Performance"; the modal result (IDOK, or IDCANCEL = 2).
int PerformanceDialog(QWidget* parent);
