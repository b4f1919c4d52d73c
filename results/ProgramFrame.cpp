#include "results/ProgramFrame.h"

#include "QMTData/WindowFilter.h"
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
