/*
 * Lets a window reach the program's main frame and follow the open project. The frame is looked up
 * anew at each use and comes out null when the main window is missing or of another class.
 * FollowProjectChanges hangs the caller's functions on the change notifier and asks at each signal
 * whether the view's document is still the open project's.
 */
#include "results/ProgramFrame.h"

#include "BVUser/ChangeNotifier.h"
#include "QMTData/WindowFilter.h"
#include "toolkit/View.h"
#include "toolkit/core/MainWnd.h"

CProgramFrame* CProgramFrame::get()
{
    return dynamic_cast<CProgramFrame*>(AfxGetMainWnd());
}

void AppendWindowHelpItem(const std::function<void(UINT id, const QString& text)>& add, int windowType)
{
    const int type = windowType >= 0 && windowType < 8 ? windowType : 3;
    add(ID_WINDOW_HELP_ITEM, QStringLiteral("%1 Help").arg(QString::fromLatin1(WindowTypeName[type])));
    add(0, QString());
}

void FollowProjectChanges(QObject& window, const CView& view,
                          const std::function<void(ETChangeCode code, LPARAM value)>& model,
                          const std::function<void(int code, QObject* madeIn)>& selection)
{
    const auto showsProject = [&view] {
        const CProgramFrame* frame = CProgramFrame::get();
        return frame && view.GetDocument() && view.GetDocument() == frame->projectDocument();
    };
    // Passing window as the context ends the connection when the window is destroyed; view is held
    // by reference and must live as long.
    if (model)
        QObject::connect(&changeNotifier(), &CChangeNotifier::modelChanged, &window,
                         [showsProject, model](ETChangeCode code, LPARAM value) {
                             if (showsProject())
                                 model(code, value);
                         });
    if (selection)
        QObject::connect(&changeNotifier(), &CChangeNotifier::selectionChanged, &window,
                         [showsProject, selection, &window](int code, QObject* madeIn) {
                             if (madeIn != &window && showsProject())
                                 selection(code, madeIn);
                         });
}
