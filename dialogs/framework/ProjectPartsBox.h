#pragma once
// The group of four check boxes that the project Open and Save As dialogs add to their file
// chooser: which parts of a project are read or written (load cases and loads, analysis results,
// design data, window layout). The flags are kept beside the boxes: a dialog shows the boxes from
// them and reads the boxes back into them.
#include <QGroupBox>

#include <array>

class CDialogController;
class QCheckBox;
class QFileDialog;

class CProjectPartsBox : public QGroupBox
{
    Q_OBJECT

public:
    enum ETPart : int { ppLoads = 0, ppResults = 1, ppDesign = 2, ppLayout = 3 };
    // Control ids of the four boxes, in the order of ETPart.
    enum : int { IDC_LOADS = 1101, IDC_RESULTS = 1102, IDC_DESIGN = 1103, IDC_LAYOUT = 1104 };

    // Adds the group, headed title, below the chooser's own controls.
    CProjectPartsBox(const QString& title, QFileDialog* chooser);

    QCheckBox* box(ETPart part) const { return m_boxes[size_t(part)]; }
    bool checked(ETPart part) const;
    void showBox(ETPart part, bool checked, bool enabled, bool visible = true);

    std::array<bool, 4> flags{true, true, false, true};

    // Hands the flags to the controller's file switches, in the order loads, results, design,
    // layout.
    static void tell(CDialogController& controller, const std::array<bool, 4>& flags);

    // The 1-based entry of the chooser's filter list that is chosen (0: none).
    static int filterEntry(const QFileDialog& chooser);

signals:
    // One of the boxes was clicked.
    void clicked();

private:
    std::array<QCheckBox*, 4> m_boxes{};
};
