// The clipboard exchange tried as a new user would, with a spreadsheet in the middle: a small
// frame's nodes, members and load case are exported through the wizard, the text goes through
// LibreOffice Calc (read as a workbook and written back as the tab-separated text Calc copies),
// two coordinates are changed and a member is added, and the text is imported back through the
// wizard; the summary is read and the import undone. It runs only with BREVANT_CALC_TRIAL set
// (it needs soffice); with BREVANT_SCREENSHOT_DIR set it also saves the import page
// (clipboard-import.png) and the summary (clipboard-import-summary.png).
#include "tools/ExchangeSheet.h"

#include "BVUser/Controller.h"
#include "ExchangeTestSupport.h"
#include "QMTCore/obfstream.h"
#include "QMTData/MaterialDatabase.h"
#include "QMTData/Member.h"
#include "QMTData/MemberLoad.h"
#include "QMTData/Model.h"
#include "QMTData/NodalLoad.h"
#include "QMTData/Node.h"
#include "QMTData/Project.h"
#include "QMTData/ServiceCase.h"
#include "QMTData/ShapeDatabase.h"
#include "QMTData/Structure.h"
#include "common/ScriptedDialogs.h"
#include "common/ScriptedMessageBoxes.h"
#include "toolkit/DlgItems.h"
#include "toolkit/ListCtrl.h"
#include "toolkit/PropertySheet.h"
#include "tools/Kitwell.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTabBar>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using bvtest::activePage;
using bvtest::modelBytes;
using bvtest::saveShot;

QString summaryRow(const QWidget* page, int row)
{
    auto* list = qobject_cast<CListCtrl*>(CDlgItems::find(page, CExProgressPage::IDC_SUMMARY));
    QStringList cells;
    for (int c = 0; list && c < list->GetColumnCount(); ++c)
        cells << list->GetItemText(row, c);
    return cells.join(QLatin1Char('\t'));
}

// Runs soffice headless on the arguments in dir; false when it failed.
bool soffice(const QTemporaryDir& dir, const QStringList& arguments)
{
    QProcess p;
    p.setWorkingDirectory(dir.path());
    p.start(QStringLiteral("soffice"),
            QStringList{QStringLiteral("-env:UserInstallation=file://") + dir.filePath(QStringLiteral("profile")),
                        QStringLiteral("--headless")}
                + arguments);
    return p.waitForFinished(120000) && p.exitCode() == 0;
}

CNode* node(const char* name, double x, double y, int fixity)
{
    auto* n = new CNode(x, y, 0);
    n->name(QString::fromLatin1(name));
    n->supportState(fixity);
    EXPECT_TRUE(theModel.add(n));
    return n;
}

CMember* member(const char* name, CNode* a, CNode* b)
{
    auto* m = new CMember(a, b);
    m->name(QString::fromLatin1(name));
    m->non_const_material().SetupFromDBMaterial(*MatDB::g_MaterialDatabase.FindMaterial(QStringLiteral("A992")));
    CProperty w = m->property(1);
    w.SetUpFromDBShape(*ShapeDB::g_ShapeDatabase.FindShape(QStringLiteral("W14X90")));
    m->property(w, 1);
    EXPECT_TRUE(theModel.add(m));
    return m;
}

TEST(ClipboardCalcTrial, AFrameThroughCalcAndBack)
{
    if (qEnvironmentVariableIsEmpty("BREVANT_CALC_TRIAL") || QStandardPaths::findExecutable("soffice").isEmpty())
        GTEST_SKIP() << "set BREVANT_CALC_TRIAL (and install LibreOffice Calc) to run the trial";
    theController.resetNewProject();
    theController.newProjectSetup(true);
    theStructure.setType(esSpaceFrame);
    bvtest::ExchangeClipboardDouble clipboard;
    CNode* n1 = node("N1", 0, 0, edAll);
    CNode* n2 = node("N2", 0, 144, 0);
    CNode* n3 = node("N3", 240, 144, 0);
    CNode* n4 = node("N4", 240, 0, edAll);
    member("M1", n1, n2);
    CMember* beam = member("M2", n2, n3);
    member("M3", n3, n4);
    auto* dead = new CServiceCase(QStringLiteral("Dead"));
    ASSERT_TRUE(theProject.add(dead));
    auto* uniform = new CMemberLoad;
    uniform->member(beam);
    uniform->type(mlUniform);
    uniform->direction(edY);
    uniform->setGlobal(true);
    uniform->magnitude(-0.1, 0);
    ASSERT_TRUE(dead->add(uniform));
    auto* push = new CNodalLoad;
    push->node(n2);
    push->direction(edX);
    push->magnitude(5, 0);
    ASSERT_TRUE(dead->add(push));
    theController.clearUndoList();
    const QByteArray before = modelBytes();

    // Export: nodes, members and the loads of "Dead".
    {
        bvtest::ScriptedDialogs dialogs;
        dialogs.expect("Clipboard Exchange", [](QDialog& d) {
            CDlgItems::click(&d, ID_WIZNEXT);
            CPropertyPage* out = activePage(d);
            EXPECT_EQ(CDlgItems::checkState(out, CExOutPage::IDC_LOADS), UINT(BST_CHECKED));
            EXPECT_EQ(CDlgItems::text(out, CExOutPage::IDC_CASE_LIST), QStringLiteral("Dead"));
            CDlgItems::click(&d, ID_WIZNEXT);
            CDlgItems::click(&d, ID_WIZFINISH);
        });
        EXPECT_EQ(RunClipboardExchange(dead), 0);
    }
    const QString exported = clipboard.text();
    ASSERT_TRUE(exported.contains(QStringLiteral("[MEMBER LOADS]")));

    // Through Calc: the text read as a workbook, then written as the tab-separated text it copies
    // (no quotes, every row filled up to the widest).
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile text(dir.filePath(QStringLiteral("frame.csv")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write(exported.toUtf8());
    text.close();
    ASSERT_TRUE(soffice(dir,
                        {QStringLiteral("--infilter=CSV:9,,76,1"), QStringLiteral("--convert-to"),
                         QStringLiteral("ods:calc8"), QStringLiteral("frame.csv")}));
    ASSERT_TRUE(soffice(dir,
                        {QStringLiteral("--convert-to"), QStringLiteral("csv:Text - txt - csv (StarCalc):9,,76,1"),
                         QStringLiteral("--outdir"), QStringLiteral("back"), QStringLiteral("frame.ods")}));
    QFile back(dir.filePath(QStringLiteral("back/frame.csv")));
    ASSERT_TRUE(back.open(QIODevice::ReadOnly));
    QString calc = QString::fromUtf8(back.readAll());
    ASSERT_TRUE(calc.contains(QStringLiteral("N2\t0\t144\t0\t0\t0\t0\t0\t0\t0\t\t")));

    // The user's edits in the sheet: N2 moves 12 in x, N3 rises to 150, a brace M4 from N1 to N3.
    calc.replace(QStringLiteral("N2\t0\t144\t"), QStringLiteral("N2\t12\t144\t"));
    calc.replace(QStringLiteral("N3\t240\t144\t"), QStringLiteral("N3\t240\t150\t"));
    const qsizetype members = calc.indexOf(QStringLiteral("[MEMBERS]"));
    const qsizetype afterHeader = calc.indexOf(QLatin1Char('\n'), calc.indexOf(QLatin1Char('\n'), members) + 1) + 1;
    calc.insert(afterHeader, QStringLiteral("M4\tSteel\\Hot Rolled\\A992\tW14X90\tN1\tN3\n"));
    clipboard.setText(calc);

    bvtest::ScriptedMessageBoxes boxes; // any box fails the test
    bvtest::ScriptedDialogs dialogs;
    dialogs.expect("Clipboard Exchange", [](QDialog& d) {
        CDlgItems::click(&d, ID_WIZNEXT);
        CPropertyPage* page = activePage(d);
        ASSERT_EQ(page->templateId(), UINT(CExImportPage::IDD));
        qobject_cast<QTabBar*>(CDlgItems::find(page, CExImportPage::IDC_TABS))->setCurrentIndex(0);
        saveShot(d, "clipboard-import.png");
        CDlgItems::click(&d, ID_WIZNEXT);
        CPropertyPage* summary = activePage(d);
        EXPECT_EQ(summaryRow(summary, 0), QStringLiteral("Nodes\t0\t2\t2\t0"));
        EXPECT_EQ(summaryRow(summary, 1), QStringLiteral("Members\t1\t3\t0\t0"));
        EXPECT_EQ(summaryRow(summary, 4), QStringLiteral("Nodal Loads\t1\t0\t0\t0"));
        EXPECT_EQ(summaryRow(summary, 5), QStringLiteral("Member Loads\t1\t0\t0\t0"));
        EXPECT_TRUE(CDlgItems::text(summary, CExProgressPage::IDC_MESSAGES).isEmpty());
        saveShot(d, "clipboard-import-summary.png");
        CDlgItems::click(&d, ID_WIZFINISH);
    });
    EXPECT_EQ(RunClipboardExchange(dead), int(CKitwell::FitView));
    EXPECT_EQ(theModel.nodeByName(QStringLiteral("N2"))->x(), 12);
    EXPECT_EQ(theModel.nodeByName(QStringLiteral("N3"))->y(), 150);
    const auto* brace = static_cast<const CMember*>(theModel.element(eeMember, QStringLiteral("M4")));
    ASSERT_TRUE(brace);
    EXPECT_EQ(brace->property(1).dbShapeName(), QStringLiteral("W14X90"));
    EXPECT_EQ(dead->loads(), 4);

    // Edit > Undo takes the whole import back.
    EXPECT_EQ(theController.undoMenu(), QStringLiteral("Import from Clipboard"));
    ASSERT_TRUE(theController.undoLastChange());
    EXPECT_EQ(modelBytes(), before);
    theController.resetNewProject();
    theController.newProjectSetup(true);
}

} // namespace
