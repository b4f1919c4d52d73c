#pragma once
// CGraphCustomizeDlg: "Customize Graph", the choices of a result graph's look: the header lines,
// grid lines, legend, shading, extreme-value labels, the marks along the distance axis and the
// line width.
#include "QMTCore/gui/MemberGraph.h"
#include "toolkit/Dialog.h"

class CGraphCustomizeDlg : public CDialog
{
    Q_OBJECT

public:
    enum : int {
        IDC_TITLES = 1001,
        IDC_GRID = 1002,
        IDC_LEGEND = 1003,
        IDC_SHADE = 1004,
        IDC_EXTREMES = 1005,
        IDC_MARKS = 1006,
        IDC_LINE_WIDTH = 1007
    };

    CGraphCustomizeDlg(const SGraphSettings& settings, QWidget* parent = nullptr);

    const SGraphSettings& settings() const { return m_settings; }

    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    SGraphSettings m_settings;
};
