#pragma once
// The page of "Select Design Group Members": every member that can be designed, shown selected
// as it is in the model, with the group that holds it. Leaving the page writes the list's
// selection back to the members and wants one member at least.
#include "dialogs/design/DesignListPage.h"

class TPickElementsPage : public TDesignListPage
{
    Q_OBJECT

public:
    static const int smHelpContext[];

    TPickElementsPage();

    BOOL OnSetActive() override;
    BOOL OnKillActive() override;
};
