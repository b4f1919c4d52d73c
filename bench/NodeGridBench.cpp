// OK of the Multiple Node Generation dialog with a full table of 1000 rows on a model of 100,000
// nodes and 20,000 members: the rows read from the grid (some by formula), checked against the
// model's positions and names, and the new nodes made as one undo step. The goal is under 1 s. The
// argument is how many of the new nodes fall on a member and split it (0 or 50).
// Part of bench_Brevant10 (its main makes the application).
#include "BVUser/Controller.h"
#include "QMTCore/Spreadsheet.h"
#include "QMTData/Member.h"
#include "QMTData/Model.h"
#include "QMTData/Node.h"
#include "shell/MultipleNodeDialog.h"
#include "shell/MyGridWnd.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kModelNodes = 100000;
constexpr int kModelMembers = 20000;
constexpr int kColumns = 400;

void buildModel()
{
    theController.openNewProject();
    theController.modify(esSpaceFrame);
    theModel.clear();
    std::vector<CNode*> nodes;
    nodes.reserve(kModelNodes);
    for (int i = 0; i < kModelNodes; ++i) {
        auto* n = new CNode(12.0 * (i % kColumns), 12.0 * (i / kColumns), 0.0);
        n->name(QStringLiteral("M%1").arg(i + 1));
        theModel.add(n);
        nodes.push_back(n);
    }
    int members = 0;
    for (int i = 0; members < kModelMembers; ++i)
        if (i % kColumns != kColumns - 1) {
            theModel.add(new CMember(nodes[size_t(i)], nodes[size_t(i) + 1]));
            ++members;
        }
    theController.clearUndoList();
}

// 1000 rows: 850 new positions above the model (every tenth by formula), 50 at the middle of a
// member (splitting rows of them) or beside it, 50 where a node stands, 50 with a name the model
// has.
void fillTable(CSpreadsheet& sheet, int splitting)
{
    for (int row = 1; row <= CMultipleNodeDialog::kRows; ++row) {
        QString name = QStringLiteral("G%1").arg(row);
        QString x = QString::number(row % 50), y = QString::number(row / 50), z = QStringLiteral("10");
        if (row % 10 == 0)
            x = QStringLiteral("=B%1+0.5").arg(row - 1);
        if (row <= 50) {
            x = QString::number(row + 0.5); // feet: the middle of a member of the first row
            y = row <= splitting ? QStringLiteral("0") : QStringLiteral("0.5");
            z = QStringLiteral("0");
        } else if (row <= 100) {
            x = QString::number(row);
            y = QStringLiteral("1");
            z = QStringLiteral("0");
        } else if (row <= 150) {
            name = QStringLiteral("M%1").arg(row);
        }
        sheet.putCell(row, 1, name, 0);
        sheet.putCell(row, 2, x, 0);
        sheet.putCell(row, 3, y, 0);
        sheet.putCell(row, 4, z, 0);
    }
    sheet.refresh();
}

void BM_MultipleNodesOK(benchmark::State& state)
{
    buildModel();
    CMultipleNodeDialog dialog;
    fillTable(dialog.grid()->sheet(), int(state.range(0)));
    int added = 0;
    for (auto _ : state) {
        std::vector<CMultipleNodeDialog::NodeRow> rows;
        QString message;
        const int count = dialog.countNodeRows();
        if (!dialog.readNodeRows(count, rows, message))
            state.SkipWithError("a row could not be read");
        added = CMultipleNodeDialog::createNodes(rows).added;
        state.PauseTiming();
        theController.undoLastChange();
        state.ResumeTiming();
    }
    state.counters["added"] = added;
    state.counters["nodes"] = theModel.nodes(EScope::All).size();
    theController.closeProject();
}
BENCHMARK(BM_MultipleNodesOK)->Arg(0)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
