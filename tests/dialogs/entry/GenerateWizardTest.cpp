// The entry of the standard structure wizard: the heading, a shape outside the file and a shape
// whose lines the generator cannot read are answered before any page is shown.
#include "dialogs/entry/GenerateWizard.h"
#include "common/ScriptedDialogs.h"
#include "common/ScriptedMessageBoxes.h"
#include "common/TestEnvironment.h"
#include "dialogs/model/StandardStructureGenerator.h"

#include <QDir>
#include <QFile>

namespace {

const QString kCorrupt =
    QStringLiteral("Unable to generate the standard shape.  The parametric shape data file could be corrupt.");

// The generator loaded with a good shape (1) and one whose gradation letters are missing (2).
class GenerateWizardEntry : public testing::Test
{
protected:
    void SetUp() override
    {
        const QString path = QDir(bvtest::scratchDir()).filePath(QStringLiteral("WizardShapes.txt"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("~Version 3\n"
                "[Beam] {PF SF FLOOR}\nbeam.bmp\n\nL;\n;\n\n\nSpan\nL =100 0\nPRIM\n1\n"
                "MEM 0 0 0 0 0 0 0 0 0 L 0 0 B FIX\n"
                "[Broken] {PF SF FLOOR}\nbroken.bmp\n\nL;\n");
        f.close();
        ASSERT_TRUE(theStandardGenerator.ReadData(path));
    }
    void TearDown() override { theStandardGenerator.ReadData(); }
};

} // namespace

TEST_F(GenerateWizardEntry, AnswersWhatCannotBeGeneratedBeforeAnyPage)
{
    {
        bvtest::ScriptedMessageBoxes boxes; // no message
        EXPECT_EQ(RunGenerateWizard(10000), -1);
    }
    for (int index : {-1, 5}) {
        SCOPED_TRACE(index);
        bvtest::ScriptedMessageBoxes boxes;
        boxes.expect(kCorrupt, IDOK);
        EXPECT_EQ(RunGenerateWizard(index), -1);
    }
    {
        // The damaged shape: the message also says where.
        bvtest::ScriptedMessageBoxes boxes;
        boxes.answer(IDOK);
        EXPECT_EQ(RunGenerateWizard(4), -1);
        const QString text = boxes.texts().value(0);
        EXPECT_TRUE(text.startsWith(kCorrupt)) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("WizardShapes.txt, line 17: "))) << text.toStdString();
    }
    {
        bvtest::ScriptedMessageBoxes boxes; // no message
        bvtest::ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("Mesh Origin"), bvtest::ScriptedDialogs::press(IDCANCEL));
        EXPECT_EQ(RunGenerateWizard(3), 2) << "a readable shape reaches the wizard";
    }
}
