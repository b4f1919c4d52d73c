/*
 * Lets the user type or paste a table of nodes and creates them all in one go. OK takes the grid
 * through a fixed chain: finish the open edit, count the filled rows, read them into internal
 * units, create the nodes as one change group, then show the tally and ask. Yes closes the dialog;
 * No undoes the group and leaves the grid as it was, so the entries can be changed and tried
 * again.
 */
#include "shell/MultipleNodeDialog.h"

#include "BVUser/ChangeGroup.h"
#include "BVUser/Controller.h"
#include "QMTCore/FormulaEngine.h"
#include "QMTCore/Spreadsheet.h"
#include "QMTCore/Units.h"
#include "QMTData/Model.h"
#include "QMTData/ModelSpatialIndex.h"
#include "QMTData/Node.h"
#include "QMTData/Structure.h"
#include "resources/Brevant10/Brevant10Module.h"
#include "shell/MyGridWnd.h"
#include "toolkit/WaitCursor.h"
#include "toolkit/core/MessageBox.h"
#include "toolkit/core/ResourceHandleScope.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Sheet rows and columns count from 1.
constexpr int kNameColumn = 1;
constexpr int kXColumn = 2;
constexpr int kNameLength = 50;
constexpr int kListLength = 100;
constexpr int kRowHeaderWidth = 30;

// Adds an item to a report list while the list is shorter than its limit.
void addToList(QString& list, const QString& item)
{
    // The length is tested before the item goes in, so items are never cut and the list can pass
    // the limit: at 95 characters, a 10-character item still goes in and makes 107.
    if (list.size() >= kListLength)
        return;
    if (!list.isEmpty())
        list += QStringLiteral(", ");
    list += item;
}

} // namespace

CMultipleNodeDialog::CMultipleNodeDialog(QWidget* parent) : CDialog(IDD, parent)
{
    const CResourceHandleScope program(Brevant10Module());
    setWindowTitle(QStringLiteral("Multiple Node Generation"));
    auto* top = new QVBoxLayout(this);
    // The name plus X and Y for a planar structure, plus Z otherwise. The other methods take the
    // number of axes from this column count.
    m_grid = new CMyGridWnd(kRows, theStructure.planar ? 3 : 4, this);
    m_grid->setMinimumSize(460, 300);
    top->addWidget(SetDlgCtrlID(m_grid, IDC_GRID), 1);
    auto* hint =
        new QLabel(QStringLiteral("Hints: Names are optional. Enter values or expressions in any unit.  Paste "
                                  "data from a spreadsheet, or tab-delimited text, select a cell to paste into."),
                   this);
    hint->setWordWrap(true);
    top->addWidget(hint);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    // OK has an id of its own: Enter in the grid must never reach it.
    QPushButton* ok = addButton(IDC_CREATE, QStringLiteral("OK"));
    ok->setAutoDefault(false);
    ok->setDefault(false);
    buttons->addWidget(ok);
    QPushButton* cancel = addButton(IDCANCEL, QStringLiteral("Cancel"));
    buttons->addWidget(cancel);
    top->addLayout(buttons);
    // The button's id is not IDOK, so its command has to be routed to OnOK here.
    mapCommand(IDC_CREATE, [this] { OnOK(); });
    resize(560, 460);
}

BOOL CMultipleNodeDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    CSpreadsheet& sheet = m_grid->sheet();
    // Undo is off during the setup and cleared before it is turned on again, so the user's undo
    // starts at the prepared grid.
    sheet.setUndoEnabled(false);
    const int columns = sheet.colCount();
    QStringList titles{QStringLiteral("Node Name")};
    const char* const axes[] = {"X", "Y", "Z"};
    // Column 2 is the first coordinate, hence axes[c - 2]; the unit shown is the one in which
    // readNodeRows takes the numbers.
    for (int c = 2; c <= columns; ++c)
        titles << QStringLiteral("%1 (%2)").arg(QLatin1String(axes[c - 2]), Units::showUnit(unLength));
    m_grid->setColumnTitles(titles);
    m_grid->verticalHeader()->setFixedWidth(kRowHeaderWidth);
    // The columns share the grid's width (as the dialog lays it out).
    if (layout())
        layout()->activate();
    // The minimum width stands in when the layout has given the grid less. At 460 this leaves 460
    // - 30 - 4 = 426, so each column gets 106.
    const int width = std::max(m_grid->width(), m_grid->minimumWidth()) - kRowHeaderWidth - 4;
    if (width > 40)
        for (int c = 1; c <= columns; ++c)
            sheet.setColumnWidth(c, width / 4);
    sheet.clearUndo();
    sheet.setUndoEnabled(true);
    m_grid->setCurrentCell(1, 1);
    m_grid->setFocus();
    return TRUE;
}

int CMultipleNodeDialog::countNodeRows() const
{
    const CSpreadsheet& sheet = m_grid->sheet();
    int count = 0;
    // The first row with a blank X ends the table, even if it has a name or other coordinates:
    // with X filled in rows 1, 2 and 4 the count is 2.
    for (int row = 1; row <= sheet.rowCount() && !sheet.value(row, kXColumn).trimmed().isEmpty(); ++row)
        ++count;
    return count;
}

bool CMultipleNodeDialog::readNodeRows(int count, std::vector<NodeRow>& rows, QString& message) const
{
    const CSpreadsheet& sheet = m_grid->sheet();
    // At most three coordinates, as xyz has three entries; in a planar structure r.z keeps its
    // initial value.
    const int columns = std::min(sheet.colCount(), 4);
    rows.clear();
    rows.reserve(size_t(count));
    for (int row = 1; row <= count; ++row) {
        NodeRow r;
        const QString name = sheet.displayText(row, kNameColumn).trimmed();
        // A longer name is dropped, not cut, and the row then counts as unnamed.
        if (name.size() <= kNameLength)
            r.name = name;
        double* xyz[3] = {&r.x, &r.y, &r.z};
        for (int col = kXColumn; col <= columns; ++col) {
            // The computed result is read, so expressions work. A blank cell leaves the coordinate
            // at its initial value; any other result that is not a number stops the reading,
            // before the model has been touched.
            const CFormulaValue v = sheet.result(row, col);
            if (v.kind == CFormulaValue::Number) {
                *xyz[col - kXColumn] = Units::internalValue(unLength, v.number);
            } else if (v.kind != CFormulaValue::Blank) {
                message = QStringLiteral("Cell %1%2 holds \"%3\", which is not a coordinate.  Please correct it or "
                                         "Cancel...")
                              .arg(CFormulaEngine::columnName(col))
                              .arg(row)
                              .arg(sheet.displayText(row, col));
                return false;
            }
        }
        rows.push_back(r);
    }
    return true;
}

CMultipleNodeDialog::Outcome CMultipleNodeDialog::createNodes(const std::vector<NodeRow>& rows)
{
    Outcome out;
    // Positions and names are looked up, never searched for through the model.
    const CModelSpatialIndex index(theModel);
    theController.resetGenerateMessageCounts();
    // Lives until the return, so the new nodes and their renames form the one step that OnOK can
    // undo.
    CChangeGroup step(QStringLiteral("Create Multiple Nodes"));
    for (const NodeRow& r : rows) {
        // Position is tested before name, so a row that repeats both counts as a duplicate
        // position alone. Earlier rows have already made their nodes by this point.
        if (theModel.nodeAt(r.x, r.y, r.z)) {
            ++out.duplicatePositions;
            addToList(out.positions,
                      QStringLiteral("(%1, %2, %3)")
                          .arg(Units::show(unLength, r.x), Units::show(unLength, r.y), Units::show(unLength, r.z)));
            continue;
        }
        if (!r.name.isEmpty() && theModel.nodeByName(r.name)) {
            ++out.duplicateNames;
            addToList(out.names, r.name);
            continue;
        }
        CNode* node = theController.generateNode(r.x, r.y, r.z, nullptr, {.report = true, .splitMembers = true});
        // A row whose node could not be generated enters none of the three counts, so they can add
        // up to less than the number of rows.
        if (!node)
            continue;
        // The node comes with a name from the controller. The wanted one is set on a copy and
        // passed to modify, which keeps the rename inside the change group.
        if (!r.name.isEmpty() && node->name() != r.name) {
            CNode named(*node);
            named.name(r.name);
            theController.modify(node, &named);
        }
        ++out.added;
    }
    return out;
}

QString CMultipleNodeDialog::Outcome::report() const
{
    QString text = QStringLiteral("%1 nodes were added, %2 had duplicate positions, and %3 had duplicate names")
                       .arg(added)
                       .arg(duplicatePositions)
                       .arg(duplicateNames);
    if (!positions.isEmpty())
        text += QStringLiteral("  Duplicated node positions were: ") + positions
            + (positions.size() > kListLength ? QStringLiteral(", etc.") : QString());
    if (!names.isEmpty())
        text += QStringLiteral("  Duplicated node names were: ") + names
            + (names.size() > kListLength ? QStringLiteral(", etc.") : QString());
    text += QStringLiteral("\nDo you want to accept these results?  Select No to change your entries.");
    return text;
}

void CMultipleNodeDialog::OnOK()
{
    // An entry still in edit counts (or, refused, keeps the dialog open).
    if (!m_grid->finishEdit())
        return;
    const int count = countNodeRows();
    // Stops here, so that an empty table neither opens a change group nor asks about a result.
    if (count == 0) {
        AfxMessageBox(
            QStringLiteral("Generate Zero nodes?  I assume this is an error.  Please correct the problem or Cancel..."),
            MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    std::vector<NodeRow> rows;
    QString message;
    if (!readNodeRows(count, rows, message)) {
        AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    Outcome outcome;
    {
        // The block ends the wait cursor before the question appears.
        const CWaitCursor wait;
        outcome = createNodes(rows);
    }
    if (AfxMessageBox(outcome.report(), MB_YESNO | MB_ICONQUESTION) == IDYES) {
        EndDialog(IDOK);
        return;
    }
    // With no node added there is nothing of this run to take back, and an undo could reach a
    // change made before it.
    if (outcome.added > 0)
        theController.undoLastChange();
}
