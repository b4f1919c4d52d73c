/*
 * Builds a captioned property sheet around its single member page.
 */
#include "tools/SoilSpringDlg.h"

#include "tools/Kitwell.h"
#include "tools/ToolLibrary.h"

CSoilSpringDlg::CSoilSpringDlg(QWidget* parent) : TPropertySheet(ToolSheetCaption(SoilSpringGenerator), parent)
{
    AddPage(&m_page);
}
