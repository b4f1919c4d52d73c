/*
 * Supplies the concentrated load dialog with its nodal texts, help topics and remembered entries,
 * and adds the line that names the one selected node or counts several.
 */
#include "dialogs/loads/NewNodeLoadDlg.h"

#include "QMTData/Model.h"
#include "QMTData/NodalLoad.h"
#include "QMTData/Node.h"

namespace {
// Has internal linkage, so entries for nodes stay apart from those for sides.
CConcentratedLoadDlg::Remembered remembered{};
}

const int CNewNodeLoadDlg::smHelpContext[] = {IDC_DIRECTION, 22020, IDC_MAGNITUDE, 22021, 0};

CNewNodeLoadDlg::CNewNodeLoadDlg(QWidget* parent, CNodalLoad& load)
    : CConcentratedLoadDlg(IDD, parent, load, remembered, smHelpContext, "nodal load",
                           {QStringLiteral("Create New Nodal Load(s)"), QStringLiteral("Nodes Selected:"),
                            QStringLiteral("Depending on the structure type, nodal loads may be forces, moments, "
                                           "displacements or rotations.  Settlement and rotation loads are only "
                                           "allowed if the node is supported.")})
{
}

void CNewNodeLoadDlg::resetRemembered()
{
    remembered = {};
}

QString CNewNodeLoadDlg::selectionLine() const
{
    const int count = theModel.nodes(EScope::Selected).size();
    if (count == 1) {
        const CNode* node = theModel.node(1, EScope::Selected);
        return node ? node->name() : QStringLiteral("<error>");
    }
    // An empty selection ends here too and reads "0 Nodes"; the name is used for a count of
    // exactly one.
    return QStringLiteral("%1 Nodes").arg(count);
}
