#pragma once
// CGroupChange: the change group (BVUser/ChangeGroup.h) of the dialogs' controller,
// DialogController(), so that a test that stands in for the controller sees the group too. open
// false makes no group (the changes are steps of their own).
//
//     {
//         CGroupChange group(QStringLiteral("Create Nodal Loads"), selected > 1);
//         for (...) DialogController().add(...);
//     }
#include "BVUser/ChangeGroup.h"
#include "dialogs/framework/DialogController.h"

class CGroupChange : public TChangeGroup<CDialogController>
{
public:
    explicit CGroupChange(const QString& label, bool open = true, ETGroupEnd end = cgKeep)
        : TChangeGroup<CDialogController>(DialogController(), label, end, open)
    {
    }
};
