#pragma once
// The first page of "Create New Design Group": the group's name (a free "DG<n>" proposed), its
// design type (guessed from the first selected member when the wizard creates a group) and its
// live load reduction factor, stored in the scratch group when the page is left. With a selected
// member that no group holds it offers Finish at once, which groups the selected members that no
// group holds without the member page.
#include "dialogs/design/DesignDefinitionPage.h"

class CDesignGroup;
class CMember;

class TDesignGroupEditPage : public TDesignDefinitionPage
{
    Q_OBJECT

public:
    // mode 1: a new group, whose design type is guessed from the selection.
    TDesignGroupEditPage(CDesignGroup& group, int mode);

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnKillActive() override;
    LRESULT OnWizardNext() override;

    // The first free name "DG<n>", n from the count of design groups plus one.
    static QString proposedName();
    // The design type a group of member would have: 5 wood, 0 concrete beam (level ends) or 1
    // concrete column, 4 cold-formed or 6 steel by the section's shape, 8 aluminum, else -1;
    // keep (answered unchanged) for a concrete member with a missing end node.
    static int guessDesignType(const CMember& member, int keep);

private:
    CDesignGroup& m_group;
    int m_mode;
    QString m_factorShown;
};
