/*
 * Default answers: no change on an ellipsis press, no unit.
 */
#include "dialogs/inspectors/Inspector.h"

CInspector::~CInspector() = default;

int CInspector::EllipsisPressed(int)
{
    return 2;
}

int CInspector::RowUnit(int)
{
    return -1;
}
