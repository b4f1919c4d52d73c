#include "results/ProgramFrame.h"

#include "toolkit/core/MainWnd.h"

CProgramFrame* CProgramFrame::get()
{
    return dynamic_cast<CProgramFrame*>(AfxGetMainWnd());
}
