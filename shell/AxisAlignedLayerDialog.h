#pragma once
// CAxisAlignedLayerDialog ("Custom View Volume"): defines or edits a named box-shaped view volume
// (a cut view) by its centre, sizes and turn, optionally fitted to the selection. While it is open
// the box is shown in the active graphic view as a preview; OK and Cancel both take the preview
// away. The caller reads volume and name after OK and makes the cut-view layer of them.
#include "QMTCore/OrientedBox.h"
#include "toolkit/Dialog.h"

#include <array>

class CUnitsEditCtrl;

class CAxisAlignedLayerDialog : public CDialog
{
    Q_OBJECT

public:
    enum : int {
        IDD = 208,
        IDC_X_CENTER = 1038,
        IDC_Y_CENTER = 1039,
        IDC_Z_CENTER = 1040,
        IDC_X_SIZE = 1041,
        IDC_Y_SIZE = 1042,
        IDC_Z_SIZE = 1043,
        IDC_X_ROTATION = 1044,
        IDC_Y_ROTATION = 1045,
        IDC_Z_ROTATION = 1046,
        IDC_FIT_TO_SELECTED = 1047,
        IDC_NAME = 1048,
    };

    // A new volume: the model's bounding box.
    explicit CAxisAlignedLayerDialog(const QString& name, QWidget* parent = nullptr);
    // Editing a volume that exists.
    CAxisAlignedLayerDialog(const COrientedBox& box, const QString& name, QWidget* parent = nullptr);
    ~CAxisAlignedLayerDialog() override;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    // A centre, size or turn edit was left: the volume takes the edits' values.
    void OnEditKillFocus();
    // "Fit to Selected" was clicked: the edits show the selection's box or the volume.
    void OnFitToSelected();
    // The name edit was left.
    void OnNameKillFocus();

    // The volume being defined (the result after OK), the box of the selection, the name.
    COrientedBox volume;
    COrientedBox fitBox;
    QString name;

private:
    void setupEdits();
    void fillEdits(const COrientedBox& box);
    // The box the edits hold; false (and a message from the edit) when one holds no valid value.
    bool readEdits(COrientedBox& box);
    void updatePreview();
    void clearPreview();

    bool m_boxReady = false;
    std::array<CUnitsEditCtrl*, 9> m_edits{};
};
