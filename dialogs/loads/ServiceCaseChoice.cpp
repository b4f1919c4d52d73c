/*
 * Lists the service cases without moving loads in a combo box and gives a load the chosen one,
 * with the case identifier kept as item data linking the list to the project.
 */
#include "dialogs/loads/ServiceCaseChoice.h"

#include "QMTData/Load.h"
#include "QMTData/Project.h"
#include "QMTData/ServiceCase.h"

#include <QComboBox>

void FillServiceCaseList(QComboBox& list, const CLoad& load)
{
    const int cases = theProject.loadCases(lcService);
    for (int i = 1; i <= cases; ++i) {
        auto* lc = dynamic_cast<CServiceCase*>(theProject.loadCase(lcService, i));
        if (lc && !lc->haveMovingLoads())
            list.addItem(lc->name(), QVariant::fromValue(lc->id()));
    }
    const CLoadCase* current = load.loadCase();
    // A load without a case, or whose case is not listed, gives -1 and falls back to the first
    // entry.
    const int index = current ? list.findData(QVariant::fromValue(current->id())) : -1;
    list.setCurrentIndex(index >= 0 ? index : 0);
}

bool TakeChosenCase(const QComboBox& list, CLoad& load)
{
    if (list.currentIndex() < 0)
        return false;
    const auto id = list.currentData().value<std::uint32_t>();
    const CLoadCase* current = load.loadCase();
    // Choosing the same case again counts as no change.
    if (current && current->id() == id)
        return false;
    load.loadCase(theProject.loadCaseById(id));
    return true;
}

QString OtherCaseMessage()
{
    return QStringLiteral("You have selected a load case that is not currently displayed in the Model View.  The load "
                          "will not appear until you select that load case in the command bar.");
}
