/*
 * Runs a node list in a dialog and accepts a choice of nodes only when it is large enough and lies
 * in one plane. m_nodes holds the choice before and after the run, while during the run the list's
 * selected rows do; isRunning decides which of the two SetNodes and GetNodes use.
 */
#include "dialogs/model/NodeListDlg.h"

#include "QMTData/Model.h"
#include "QMTData/Node.h"
#include "dialogs/model/ModelToolParts.h"
#include "dialogs/model/NodeListCtrl.h"
#include "toolkit/core/MessageBox.h"

#include <QVBoxLayout>

const int CNodeListDlg::smHelpContext[] = {CNodeListDlg::IDC_LIST, 21900, 0, 0};

CNodeListDlg::CNodeListDlg(int normal, double tolerance, QWidget* parent)
    : CBVDialog(IDD, parent, smHelpContext, "rigid diaphragm;nodes"), m_normal(normal), m_tolerance(tolerance)
{
    setWindowTitle(QStringLiteral("Select Nodes"));
    auto* top = new QVBoxLayout(this);
    m_list = new CNodeListCtrl(this);
    SetDlgCtrlID(m_list, IDC_LIST);
    m_list->setMinimumSize(300, 280);
    top->addWidget(m_list, 1);
    ModelToolParts::addButtons(*this, top);
}

QString CNodeListDlg::axisLetter() const
{
    switch (m_normal) {
    case 0:
        return QStringLiteral("X");
    case 1:
        return QStringLiteral("Y");
    case 2:
        return QStringLiteral("Z");
    default:
        return {};
    }
}

bool CNodeListDlg::isRunning() const
{
    // True from OnInitDialog until the dialog has ended; before that the list has no rows to
    // select or read.
    return m_running && !isEnded();
}

void CNodeListDlg::SetNodes(const CNodePtrArray& nodes)
{
    if (isRunning())
        m_list->selectNodes(nodes);
    else
        m_nodes = nodes;
}

void CNodeListDlg::GetNodes(CNodePtrArray& nodes) const
{
    if (isRunning())
        m_list->selectedNodes(nodes);
    else
        nodes = m_nodes;
}

BOOL CNodeListDlg::OnInitDialog()
{
    CBVDialog::OnInitDialog();
    m_running = true;
    SetWindowText(QStringLiteral("Select nodes with the same %1 coordinate").arg(axisLetter()));
    CNodePtrArray all;
    for (CNode* n : theModel.nodes(EScope::All))
        all.Add(n);
    m_list->fill(all);
    // Needs the rows that fill has just made, since selectNodes only marks rows already in the
    // list.
    m_list->selectNodes(m_nodes);
    return TRUE;
}

void CNodeListDlg::OnOK()
{
    // The choice is stored only when it is taken: a Cancel after a refused OK still leaves the
    // nodes the dialog started with.
    CNodePtrArray chosen;
    m_list->selectedNodes(chosen);
    // The count is tested before the plane, so a choice that is too small gets the message about
    // the number.
    if (chosen.count < 3) {
        AfxMessageBox(QStringLiteral("You must select at least three nodes!"));
        return;
    }
    if (m_checkPlane && !chosen.allLieInSamePlane(m_normal, m_tolerance)) {
        AfxMessageBox(QStringLiteral("The nodes must all have the same %1 coordinate!").arg(axisLetter()));
        return;
    }
    // Stored before the base class ends the dialog, because GetNodes reads m_nodes from then on.
    m_nodes = chosen;
    CBVDialog::OnOK();
}
