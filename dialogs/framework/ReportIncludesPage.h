#pragma once
// The page on which the user chooses the parts of a report and their order: summaries, tables,
// design blocks and the page set. It offers the parts that apply to the open project (all of
// them with "Show all available items") and applies its list to the report when it is left: the
// report then holds exactly the listed parts in the listed order; parts taken out are deleted,
// parts kept keep their settings, new entries become new parts.
#include "dialogs/framework/BVPropertyPage.h"

class CReport;
class CReportObject;
class QListWidget;
class QListWidgetItem;

class TReportIncludesPage : public CBVPropertyPage
{
    Q_OBJECT

public:
    enum : int {
        IDD = 3137,
        IDC_AVAILABLE = 1001,
        IDC_IN = 1002,
        IDC_OUT = 1003,
        IDC_REPORTED = 1004,
        IDC_UP = 1005,
        IDC_DOWN = 1006,
        IDC_SHOW_ALL = 1007,
    };
    static const int smHelpContext[];

    TReportIncludesPage(CReport& report, bool wizard);
    ~TReportIncludesPage() override;

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnKillActive() override;
    LRESULT OnWizardBack() override;
    LRESULT OnWizardNext() override;

    // Makes the report hold the reported list's entries, in order.
    void applyList();

    QListWidget* availableList() const { return m_available; }
    QListWidget* reportedList() const { return m_reported; }

private:
    void fillAvailable();
    void fillReported();
    void updateButtons();
    void onIn();
    void onOut();
    QListWidgetItem* makeEntry(int kind, int code, CReportObject* object, const QString& text) const;

    CReport& m_report;
    bool m_wizard;
    bool m_showAll;
    QListWidget* m_available = nullptr;
    QListWidget* m_reported = nullptr;
    // Parts taken out with "&Out", deleted when the list is applied.
    std::vector<CReportObject*> m_takenOut;
};
