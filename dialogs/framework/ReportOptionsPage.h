#pragma once
// The page that decides, for each kind of model object a report shows, whether the report covers
// all objects of that kind, the selected ones, or those whose names pass a name filter (nodes,
// members, plates, springs and cables). An option is stored only for a kind whose controls the
// user changed, so that a stored option the page cannot show (a named option of a load kind) is
// kept when the page is merely looked at.
#include "dialogs/framework/BVPropertyPage.h"

class CReport;
class QListWidget;

class TReportOptionsPage : public CBVPropertyPage
{
    Q_OBJECT

public:
    enum : int {
        IDD = 3142,
        IDC_TYPES = 1301,
        IDC_ALL = 1302,
        IDC_SELECTED = 1303,
        IDC_NAMED = 1304,
        IDC_FILTER = 1305,
        IDC_PICTURE = 1306,
    };
    static const int smHelpContext[];

    explicit TReportOptionsPage(CReport& report);

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnKillActive() override;

    // The display name of an object kind (ETReportObject 0 to 9); empty for another.
    static QString typeName(int type);
    // The report's option of a kind (and the name filter's text of kinds 0 to 3 and 9).
    static int optionOf(const CReport& report, int type);

private:
    void loadControls();
    void storeControls();
    void chooseType();
    void onRadio(int id);

    CReport& m_report;
    int m_type = 0;
    // The user changed the option or filter of the kind shown.
    bool m_changed = false;
    QListWidget* m_types = nullptr;
};
