/*
 * Supplies the concentrated load dialog with its texts, help topics and remembered entries for
 * area sides, and adds the line that names the one selected side or counts several.
 */
#include "dialogs/loads/NewSideLoadDlg.h"

#include "QMTData/AreaManager.h"
#include "QMTData/AreaSide.h"
#include "QMTData/AreaSideLoad.h"

namespace {
// Has internal linkage, so entries for sides stay apart from those for nodes.
CConcentratedLoadDlg::Remembered remembered{};
}

const int CNewSideLoadDlg::smHelpContext[] = {IDC_DIRECTION, 22022, IDC_MAGNITUDE, 22023, 0};

CNewSideLoadDlg::CNewSideLoadDlg(QWidget* parent, CAreaSideLoad& load)
    : CConcentratedLoadDlg(IDD, parent, load, remembered, smHelpContext, "side load",
                           {QStringLiteral("Create New Side Load(s)"), QStringLiteral("Sides Selected:"),
                            QStringLiteral("Depending on the structure type, side loads may be forces, moments, "
                                           "displacements or rotations.  Settlement and rotation loads are only "
                                           "allowed if the side is supported.")})
{
}

void CNewSideLoadDlg::resetRemembered()
{
    remembered = {};
}

QString CNewSideLoadDlg::selectionLine() const
{
    const int count = theAreaManager.areaSideCount(true);
    if (count == 1) {
        // Indices start at 1, so this is the first and sole selected side; a null result shows as
        // "<error>".
        const CAreaSide* side = theAreaManager.areaSide(1, true);
        return side ? side->name() : QStringLiteral("<error>");
    }
    return QStringLiteral("%1 sides").arg(count);
}
