#pragma once
// The first page of "Create New Connection Group": the group's name (a free "CG<n>" proposed) and
// its connection tool (taken from the waiting connections when the wizard creates a group), stored
// in the scratch group when the page is left. With a selected waiting connection it offers Finish
// at once.
#include "dialogs/design/DesignDefinitionPage.h"

class CConnectionGroup;

class TConnectionGroupEditPage : public TDesignDefinitionPage
{
    Q_OBJECT

public:
    // mode 1: a new group, whose tool is that of the first selected waiting connection (else of
    // the first waiting one).
    TConnectionGroupEditPage(CConnectionGroup& group, int mode);

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnKillActive() override;
    LRESULT OnWizardNext() override;

    // The first free name "CG<n>", n from the count of connection groups plus one.
    static QString proposedName();

private:
    CConnectionGroup& m_group;
    int m_mode;
};
