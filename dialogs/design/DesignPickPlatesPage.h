#pragma once
// The plate page of "Create New Design Mesh": the plates that no design mesh holds, shown selected
// as they are in the model (a meshed plate that was selected is unselected when the page is first
// shown). Next writes the list's selection to the plates and wants one plate, or plates in one
// plane.
#include "dialogs/design/DesignListPage.h"

class CPlanar;

class TDesignPickPlatesPage : public TDesignListPage
{
    Q_OBJECT

public:
    enum ETColumn : int { colName, colMesh, colThickness, colPlane, colPerpendicular, kColumns };
    static const int smHelpContext[];

    TDesignPickPlatesPage();

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;

    static QString cellText(const CPlanar& plate, int column);
    static int compare(LPARAM a, LPARAM b, int column);
};
