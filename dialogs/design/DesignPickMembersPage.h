#pragma once
// The member page of "Create New Design Group": the members that no design group holds, shown
// selected as they are in the model (a grouped member that was selected is unselected when the
// page is first shown). Next writes the list's selection to the members and wants one at least.
#include "dialogs/design/DesignListPage.h"

class TDesignPickMembersPage : public TDesignListPage
{
    Q_OBJECT

public:
    static const int smHelpContext[];

    TDesignPickMembersPage();

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;
};
