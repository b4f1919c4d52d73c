#pragma once
// The connection page of "Create New Connection Group": the waiting connections of the group's
// tool, shown selected as they are. Next writes the list's selection to the connections and wants
// one selected waiting connection at least.
#include "dialogs/design/DesignListPage.h"

class CConnection;
class CConnectionGroup;

class TPickConnectionsPage : public TDesignListPage
{
    Q_OBJECT

public:
    enum ETColumn : int { colName, colType, colMember, kColumns };
    static const int smHelpContext[];

    explicit TPickConnectionsPage(const CConnectionGroup& group);

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;

    static QString cellText(const CConnection& connection, int column);
    static int compare(LPARAM a, LPARAM b, int column);

private:
    const CConnectionGroup& m_group;
};
