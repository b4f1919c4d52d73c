#pragma once
// The "Load case:" list of the load dialogs: every service case of the project that takes static
// loads (none with moving loads), by name, with the case's identifier as item data; the load's own
// case chosen, else the first.
#include <QString>

class CLoad;
class QComboBox;

void FillServiceCaseList(QComboBox& list, const CLoad& load);
// Gives the load the case chosen in the list when it is another one; true when it did.
bool TakeChosenCase(const QComboBox& list, CLoad& load);
// What the dialogs tell when the loads go to another case than the one shown.
QString OtherCaseMessage();
