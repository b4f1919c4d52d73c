#pragma once
// CProgramFrame: what the graphic and result windows ask of the program's main frame. The main
// frame implements it; the windows find it through the registered main window, so that they need
// nothing of the shell itself. Every caller copes with there being no frame (a view made on its
// own, or while the program starts or ends).
#include "BVUser/ChangeCodes.h"
#include "toolkit/core/WinTypes.h"

#include <QString>
#include <functional>

// The command of the window help item (the "Window Help" box of the main frame).
constexpr UINT ID_WINDOW_HELP_ITEM = 60031;

class CDocument;
class CView;
class QObject;
class CReport;
class CReportDesign;
class CReportView;
class CWindowFilter;
class QMdiArea;

class CProgramFrame
{
public:
    // The program's main frame; null when there is none.
    static CProgramFrame* get();

    // The document of the open project (the windows of a project that is being replaced belong
    // to another); null when there is none.
    virtual CDocument* projectDocument() const = 0;
    // The filter new graphic windows start from.
    virtual CWindowFilter& modelFilter() = 0;
    // The filter new member graphs start from.
    virtual CWindowFilter& memberGraphFilter() = 0;
    // The filter new node graphs start from.
    virtual CWindowFilter& nodeGraphFilter() = 0;
    // The project bar shows what goes with a window's filter.
    virtual void projectBarFollows(const CWindowFilter& filter) = 0;
    // The area that holds the program's windows.
    virtual QMdiArea* mdiArea() const = 0;
    // The active report view; unless viewOnly, else the one embedded in the active graphic window.
    virtual CReportView* activeReportView(bool viewOnly = false) const = 0;
    // Shows the cursor's model coordinates in the status bar.
    virtual void showCoordinates(double x, double y, double z) = 0;
    // Shows a long operation's progress in the status bar (percent, with a text in the bar);
    // anything above 100 hides it.
    virtual void showProgress(unsigned percent, const QString& text) = 0;
    // Steps the case list of the command bar of a window type (the model bar for model views, the
    // result bar for the others) by step entries, going round at either end; the window then shows
    // that case. False when no bar took the step.
    virtual bool stepCommandBarCase(int windowType, int step) = 0;
    // Shows the project bar when it is hidden.
    virtual void showProjectBar() = 0;
    // Whether the project bar and the find tool are shown.
    virtual bool projectBarShown() const = 0;
    virtual bool findToolShown() const = 0;
    // How Split Member would treat the selected members (the split-members mode of the Model
    // menu: -1 rigid, 0 mixed, 1 plain, 2 combined).
    virtual int currentSplitMembersMode() const = 0;
    // Hides the bars for print preview (remembering which were shown) or restores them.
    virtual void hideBarsForPreview(bool hide) = 0;
    // Save Report As: asks for a file and kind and has the active report view write it.
    virtual void OnSaveReportAs() = 0;
    // Runs an analysis when one is needed; true when nothing more stands in the way of showing
    // results.
    virtual bool runAnalysis() = 0;
    // Fills a tool's design block of a report with the report the tool (a number of the tools
    // library, 0 .. 4) writes; says why when it could not (the block is then as it was).
    virtual void writeToolReport(CReportDesign& design, const CReport& report, int tool) = 0;
    // The orientation pages are printed in (1 portrait, 2 landscape): the page set-up's, else the
    // default printer's, else the "Print in landscape by default" preference.
    virtual int printerOrientation() const = 0;

protected:
    ~CProgramFrame() = default;
};

// Puts the help item every context menu of the program's windows begins with: "%s Help" named
// after the window type (WindowTypeName; a type outside 0 .. 7 counts as a report), command 60031,
// and then a separator. add(id, text) appends one item; id 0 is a separator.
void AppendWindowHelpItem(const std::function<void(UINT id, const QString& text)>& add, int windowType);

// A window of the project follows the changes of the model and of the selection for itself
// (changeNotifier()) while its view shows the open project (the windows of a project that is being
// replaced do not): model for every change of the model, selection for every change of the
// selection made in another window (madeIn: that window, null when none). Either may be empty.
void FollowProjectChanges(QObject& window, const CView& view,
                          const std::function<void(ETChangeCode code, LPARAM value)>& model,
                          const std::function<void(int code, QObject* madeIn)>& selection);
