#pragma once
// The page of the connection-group picker: the connection groups of one tool (every group for
// tool 2), shown selected as their flags are; leaving it writes the list's selection back to the
// groups' flags and wants one group at least.
#include "dialogs/design/DesignListPage.h"

class CConnectionGroup;

class TPickConnectionGroupPage : public TDesignListPage
{
    Q_OBJECT

public:
    enum ETColumn : int { colName, colType, kColumns };
    static const int smHelpContext[];

    TPickConnectionGroupPage(int tool, bool multiSelect);

    BOOL OnSetActive() override;
    BOOL OnKillActive() override;
    BOOL OnApply() override { return TRUE; }
    void OnReset() override {}

    static QString cellText(const CConnectionGroup& group, int column);
    static int compare(LPARAM a, LPARAM b, int column);

private:
    int m_tool;
    bool m_multi;
};
