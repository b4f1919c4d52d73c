// Create Foundation and Design Foundation: when they are offered, the foundation made of the
// selection, and the run of a fake foundation program that records its arguments and changes the
// thickness in the exchange file, which is gone afterwards whatever the program did.
#include "shell/ShellTestSupport.h"

#include "QMTData/Foundation.h"
#include "QMTData/Model.h"
#include "QMTData/Node.h"
#include "QMTData/Project.h"
#include "QMTData/ResultCase.h"
#include "QMTData/ResultCaseList.h"
#include "QMTData/ResultLayout.h"
#include "QMTData/ResultTypes.h"
#include "QMTData/ServiceCase.h"
#include "common/ScriptedMessageBoxes.h"
#include "toolkit/core/MessageBox.h"
#include "toolkit/core/SettingsStore.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using bvtest::ScriptedMessageBoxes;

namespace {

constexpr UINT ID_CREATE_FOUNDATION = 39500, ID_DESIGN_FOUNDATION = 39499;
// This box comes before the program is started, so a test that gets that far expects it ahead of a
// failure message.
const QString kDisabled = QStringLiteral("Brevant will now be disabled until you exit Pedmont, when it will be "
                                         "automatically restored.");

// The three supports lie in the plane y = 0 at the corners of a right triangle, and a column rises
// from the first one. The fake program is a shell script whose body each test chooses, and the
// foundation program's exchange file reaches it as the third argument.
class FoundationCommandsTest : public bvtest::CommandTest
{
protected:
    void SetUp() override
    {
        CommandTest::SetUp();
        for (auto [x, z] : {std::pair{0.0, 0.0}, {120.0, 0.0}, {120.0, 0.0 + 120.0}}) {
            CNode* n = node(x, 0, z);
            n->fixSupport(63);
            supported.push_back(n);
        }
        // The top of the column is the fourth node made, which is why node 4 serves as the
        // unsupported one.
        column = member(supported[0], node(0, 144, 0));
    }
    // The foundation program: a script that records its arguments and runs body.
    void installProgram(const QByteArray& body)
    {
        program = QDir(programs.path()).filePath(QStringLiteral("Pedmont.exe"));
        QFile script(program);
        // Truncating lets a test install one body after another under the same name.
        ASSERT_TRUE(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The arguments are recorded before the body runs, so they are there even if the body
        // exits with an error. The body can reach the exchange file as "$3".
        script.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.args\"\n" + body + "\n");
        script.close();
        script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        CSettingsStore::setValue(ETSettingsScope::Machine, QStringLiteral("SOFTWARE/QMT/Path/Pedmont"),
                                 programs.path());
    }
    QStringList recordedArguments() const
    {
        QFile record(program + QStringLiteral(".args"));
        // A program that did not run leaves no record, and the list is empty. Callers therefore
        // check the size before they index it.
        if (!record.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(record.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    // A service case with valid (zero) results for every node.
    void analysed()
    {
        auto* sc = new CServiceCase(QStringLiteral("Dead"));
        ASSERT_TRUE(theProject.add(sc));
        auto layout = std::make_shared<CResultLayout>();
        for (const CNode* n : theModel.nodes(EScope::All)) {
            // Every node is in the layout, also the unsupported top of the column, and the value
            // arrays below must match it.
            layout->addNode(n->id(), n->x(), n->y(), n->z());
        }
        CResultCase::Values v;
        // Six values per node, so 24 for the four nodes of the fixture. Zeros will do, because the
        // command asks for results to be present and the fake program does no design with them.
        v.nodeDisplacement.assign(std::size_t(6 * theModel.nodes(EScope::All).size()), 0.0);
        v.nodeReaction.assign(std::size_t(6 * theModel.nodes(EScope::All).size()), 0.0);
        ASSERT_TRUE(
            sc->results().obtain(kFirstOrderResultTime, ercStatic, ertFirstOrder)->setResults(sc->name(), layout, v));
    }

    // In order of creation; the column stands on the first.
    std::vector<CNode*> supported;
    CMember* column = nullptr;
    QTemporaryDir programs;
    // Set by installProgram, and the base of the name under which the arguments are recorded.
    QString program;
};

TEST_F(FoundationCommandsTest, TheSelectionMakesAFoundation)
{
    checkRows("nothing selected", {{ID_CREATE_FOUNDATION, false, "there are no valid items selected."}});
    // A node that is not supported defines none.
    theModel.node(4, EScope::All)->select();
    checkRows("a free node", {{ID_CREATE_FOUNDATION, false, "there are no valid items selected."}});
    theModel.unSelectEverything();
    for (CNode* n : supported)
        n->select();
    // The top of the column is not selected: the supported nodes alone are enough.
    checkRows("supported nodes under a column", {{ID_CREATE_FOUNDATION, true, nullptr}});
    run(ID_CREATE_FOUNDATION);
    ASSERT_EQ(theModel.foundations(EScope::All).size(), 1);
    // Foundations are counted from 1.
    CFoundation* f = theModel.foundation(1, EScope::All);
    EXPECT_EQ(f->nodes(), 3);
    // The column was not selected either. The foundation finds it through the node it stands on.
    EXPECT_EQ(f->columns(), column->name());
    // Its nodes now belong to it: the same selection defines no second one.
    theModel.unSelectEverything();
    for (CNode* n : supported)
        n->select();
    checkRows("taken", {{ID_CREATE_FOUNDATION, false, "there are no valid items selected."}});
    // Two selected foundations: none.
    theModel.unSelectEverything();
    // A further support, away from the first three, is needed because a node that belongs to one
    // foundation cannot define another.
    CNode* other = node(300, 0, 0);
    other->fixSupport(63);
    auto* second = new CFoundation;
    ASSERT_TRUE(second->addNode(other));
    ASSERT_TRUE(theController.add(second));
    f->select();
    second->select();
    checkRows("two foundations", {{ID_CREATE_FOUNDATION, false, "there are no valid items selected."}});
}

// Follows the command from being unavailable, through a model without results, to a design that
// comes back. The program's change must reach the model as one undoable change, with the exchange
// file removed and the main frame enabled again.
TEST_F(FoundationCommandsTest, TheFoundationProgramDesignsTheSelectedFoundation)
{
    checkRows("no program", {{ID_DESIGN_FOUNDATION, false, nullptr}});
    // The body replaces the line that starts with "thickness" and a tab in the exchange file, as
    // if the user had made the foundation 30 thick.
    installProgram("sed -i 's/^thickness\t.*/thickness\t30/' \"$3\"");
    checkRows("program", {{ID_DESIGN_FOUNDATION, true, nullptr}});
    // This f hides the fixture's f, the main frame, so the checks below reach the frame through
    // frame().
    auto* f = new CFoundation;
    for (CNode* n : supported)
        ASSERT_TRUE(f->addNode(n));
    ASSERT_TRUE(theController.add(f));
    f->select();

    {
        ScriptedMessageBoxes boxes;
        // Without results the command stops before the program is started, so the box about
        // Brevant being disabled is not expected here.
        boxes.expect(QStringLiteral("Foundation design is not available because the service cases have no results.  "
                                    "Use the load case manager and turn on the 'Include in analysis' option for all "
                                    "your service cases."),
                     IDOK);
        run(ID_DESIGN_FOUNDATION);
    }
    // Results come after the foundation has been added, since a change of the model discards them.
    analysed();
    {
        ScriptedMessageBoxes boxes;
        // One box in all: a design that succeeds is taken over without a further message.
        boxes.expect(kDisabled, IDOK);
        run(ID_DESIGN_FOUNDATION);
    }
    EXPECT_TRUE(f->isEqual(*theModel.foundation(1, EScope::All)));
    EXPECT_DOUBLE_EQ(theModel.foundation(1, EScope::All)->thickness(), 30);
    const QStringList args = recordedArguments();
    // Checked with ASSERT because the entries are indexed next.
    ASSERT_EQ(args.size(), 3);
    EXPECT_EQ(args[0], QStringLiteral("padding"));
    EXPECT_EQ(args[1], QStringLiteral("-BV"));
    EXPECT_TRUE(args[2].endsWith(QStringLiteral(".vfp")));
    EXPECT_FALSE(QFileInfo::exists(args[2]));
    EXPECT_TRUE(frame()->isEnabled());
    // One undo step takes the thickness back.
    theController.undoLastChange();
    // 12 is the thickness the new foundation had before the program ran.
    EXPECT_DOUBLE_EQ(theModel.foundation(1, EScope::All)->thickness(), 12);
}

// Three ways of failing: an exit code other than zero, an exchange file that cannot be read back,
// and a program file that is gone. The first two must also leave the thickness at 12 and no
// exchange file behind.
TEST_F(FoundationCommandsTest, AFailingFoundationProgramChangesNothing)
{
    auto* f = new CFoundation;
    ASSERT_TRUE(f->addNode(supported[0]));
    ASSERT_TRUE(theController.add(f));
    f->select();
    analysed(); // after the change, which discards results
    struct Case
    {
        const char* what;
        // What the script does after recording its arguments.
        QByteArray body;
        QString message;
    };
    // In the first row the exit code, 3, is repeated in the message. In the second the program
    // ends normally, so the fault shows when the file is read, and the reason follows on a line of
    // its own.
    const Case cases[] = {
        {"an error code", "exit 3",
         QStringLiteral("Pedmont exited with an error code of 3. Please contact QMT technical support for help.")},
        {"a file spoiled", "echo nonsense > \"$3\"",
         QStringLiteral(
             "We are unable to get the Pedmont data model. If you made any changes to the foundation size, "
             "they are not passed back to the Brevant model. Please contact QMT technical support for help.\n"
             "the file is not a foundation exchange file")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        installProgram(c.body);
        ScriptedMessageBoxes boxes;
        // The order matters: the box shown before the start comes first, then the one for the
        // failure.
        boxes.expect(kDisabled, IDOK);
        boxes.expect(c.message, IDOK);
        run(ID_DESIGN_FOUNDATION);
        EXPECT_DOUBLE_EQ(theModel.foundation(1, EScope::All)->thickness(), 12);
        const QStringList args = recordedArguments();
        ASSERT_EQ(args.size(), 3);
        EXPECT_FALSE(QFileInfo::exists(args[2]));
        EXPECT_TRUE(frame()->isEnabled());
    }
    // A program that is not there.
    QFile::remove(program);
    ScriptedMessageBoxes boxes;
    boxes.expect(kDisabled, IDOK);
    // The full text is not fixed here, so any box is answered and its beginning is compared
    // afterwards.
    boxes.answer(IDOK);
    run(ID_DESIGN_FOUNDATION);
    // Makes sure that the second text exists before it is read.
    ASSERT_EQ(boxes.texts().size(), 2);
    EXPECT_TRUE(boxes.texts()[1].startsWith(QStringLiteral("An internal error occurred while executing Pedmont.")));
    EXPECT_TRUE(frame()->isEnabled());
}

} // namespace
