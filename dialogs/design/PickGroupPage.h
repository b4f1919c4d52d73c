#pragma once
// The page of the design-group picker: every design group with its type and live load reduction
// factor, shown selected as its selection flag is; leaving it writes the list's selection back to
// the groups' flags and wants one group at least.
#include "dialogs/design/DesignListPage.h"

class CDesignGroup;

class TPickGroupPage : public TDesignListPage
{
    Q_OBJECT

public:
    enum ETColumn : int { colName, colType, colFactor, kColumns };
    static const int smHelpContext[];

    explicit TPickGroupPage(bool multiSelect);

    BOOL OnSetActive() override;
    BOOL OnKillActive() override;
    BOOL OnApply() override { return TRUE; }
    void OnReset() override {}

    static QString cellText(const CDesignGroup& group, int column);
    static int compare(LPARAM a, LPARAM b, int column);

private:
    bool m_multi;
};
