/*
 * Shows the column's bar pattern as plain text and one row of boxes for its bars, which OnOK reads
 * back into the caller's parameters. The pattern cannot be changed here. The parameters are held
 * by reference and must outlive the dialog.
 */
#include "QMTData/gui/ConcColumnRebarDlg.h"

#include "QMTData/ConcreteParameters.h"
#include "QMTData/DesignNames.h"
#include "QMTData/RebarSet.h"
#include "QMTData/gui/RebarBoxes.h"
#include "toolkit/core/MessageBox.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <iterator>

TConcColumnRebarDlg::TConcColumnRebarDlg(CConcreteParameters& params, QWidget* parent)
    : CDialog(IDD, parent), m_params(params)
{
    setWindowTitle(QStringLiteral("Column Reinforcement"));
    auto* layout = new QVBoxLayout(this);
    const int pattern = params.rebarPattern;
    // The pattern number indexes the name table, so one outside it gets no label instead of a read
    // past the end.
    if (pattern >= 0 && pattern < int(std::size(ColumnRebarPattern)))
        layout->addWidget(new QLabel(
            QStringLiteral("Pattern: %1").arg(QString::fromLatin1(ColumnRebarPattern[pattern]).trimmed()), this));
    auto* grid = new QGridLayout;
    AddBarSetRow(*this, grid, 0, "&Bars:", IDC_COUNT, IDC_SIZE, params.columnRebar);
    layout->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(addButton(IDOK, QStringLiteral("OK")));
    buttons->addWidget(addButton(IDCANCEL, QStringLiteral("Cancel")));
    layout->addLayout(buttons);
}

void TConcColumnRebarDlg::OnOK()
{
    // Read into a local set first, so that m_params keeps its old bars when the row is refused.
    SRebarSet bars;
    if (!ReadBarSetRow(*this, IDC_COUNT, IDC_SIZE, bars))
        return;
    m_params.columnRebar = bars;
    CDialog::OnOK();
}
