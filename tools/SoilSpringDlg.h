#pragma once
// CSoilSpringDlg: the "Soil Spring Generator" sheet, a one-page wizard without a Help button.
#include "dialogs/framework/PropertySheet.h"
#include "tools/SpringGenerationPage2.h"

class CSoilSpringDlg : public TPropertySheet
{
    Q_OBJECT

public:
    explicit CSoilSpringDlg(QWidget* parent);

    TSpringGenerationPage2 m_page;
};
