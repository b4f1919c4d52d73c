/*
 * Builds the four part boxes into a file chooser and passes the chosen flags on to the controller.
 * The boxes and the flags are not linked here: the owning dialog copies between them.
 */
#include "dialogs/framework/ProjectPartsBox.h"

#include "dialogs/framework/DialogController.h"
#include "toolkit/DlgItems.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QVBoxLayout>

CProjectPartsBox::CProjectPartsBox(const QString& title, QFileDialog* chooser) : QGroupBox(title, chooser)
{
    static const char* const labels[4] = {"&Load cases and loads", "&Analysis results", "Corvane &data",
                                          "&Window layout"};
    auto* layout = new QVBoxLayout(this);
    for (int i = 0; i < 4; ++i) {
        m_boxes[size_t(i)] = new QCheckBox(QString::fromLatin1(labels[i]), this);
        CDlgItems::setId(m_boxes[size_t(i)], IDC_LOADS + i);
        layout->addWidget(m_boxes[size_t(i)]);
        // Uses the button's clicked signal, which setChecked does not send, so showBox can refresh
        // the boxes without setting off the dialog's handler.
        connect(m_boxes[size_t(i)], &QCheckBox::clicked, this, &CProjectPartsBox::clicked);
    }
    // In a grid layout the group takes a new last row across all columns; any other layout just
    // gets it appended.
    if (auto* grid = qobject_cast<QGridLayout*>(chooser->layout()))
        grid->addWidget(this, grid->rowCount(), 0, 1, grid->columnCount());
    else if (chooser->layout())
        chooser->layout()->addWidget(this);
}

bool CProjectPartsBox::checked(ETPart part) const
{
    return box(part)->isChecked();
}

void CProjectPartsBox::showBox(ETPart part, bool checked, bool enabled, bool visible)
{
    box(part)->setChecked(checked);
    box(part)->setEnabled(enabled);
    box(part)->setVisible(visible);
}

int CProjectPartsBox::filterEntry(const QFileDialog& chooser)
{
    // indexOf gives -1 when nothing matches, so the sum is 0; the first filter gives 1.
    return int(chooser.nameFilters().indexOf(chooser.selectedNameFilter())) + 1;
}

void CProjectPartsBox::tell(CDialogController& controller, const std::array<bool, 4>& flags)
{
    controller.setWithLoads(flags[ppLoads]);
    controller.setWithResults(flags[ppResults]);
    controller.setWithDesign(flags[ppDesign]);
    controller.setWithLayout(flags[ppLayout]);
}
