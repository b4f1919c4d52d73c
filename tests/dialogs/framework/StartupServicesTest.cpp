// What the program's start-up calls in the dialogs library: the help file name, the start-up
// wizard and the Open dialog.
#include "common/ScriptedDialogs.h"
#include "common/TestEnvironment.h"
#include "dialogs/framework/DialogInit.h"
#include "dialogs/framework/MySystemDialog.h"
#include "dialogs/framework/OpenDialog.h"
#include "dialogs/framework/StartupWizard.h"
#include "resources/BVDialog/BVDialogModule.h"
#include "toolkit/PropertySheet.h"
#include "toolkit/core/ResourceHandle.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QListWidget>
#include <QPushButton>
#include <cstring>
#include <string>

using bvtest::ScriptedDialogs;

TEST(DialogInit, HelpFileFollowsTheProgramFolder)
{
    // The name is kept in a global buffer; emptying it first keeps a path from an earlier test out
    // of the null check.
    gHelpFile[0] = '\0';
    InitDialog(nullptr);
    EXPECT_STREQ(gHelpFile, "");
    InitDialog("/opt/brevant/bin/");
    EXPECT_STREQ(gHelpFile, "/opt/brevant/bin/Help/Brevant10.qhc");
    InitDialog("/opt/x"); // joined as given
    EXPECT_STREQ(gHelpFile, "/opt/xHelp/Brevant10.qhc");
    // Fills the buffer's size before the terminator or the Help part is added. The expected result
    // is an empty name, not a cut-off path.
    const std::string tooLong(HELP_FILE_PATH_SIZE, 'a');
    InitDialog(tooLong.c_str());
    EXPECT_STREQ(gHelpFile, "") << "a path that does not fit names no file";
}

TEST(StartupWizard, OpensOnTheChoiceTheRecentFilesAllow)
{
    // step drives the wizard; result is the value returned, and choice, structure and index are
    // what the three reference arguments hold afterwards.
    struct Case
    {
        const char* name;
        QStringList recent;
        std::function<void(QDialog&)> step;
        int result, choice, structure, index;
    };
    // The empty entry is not listed: of these three the wizard shows two.
    const QStringList two{QStringLiteral("/p/a.bvp"), QString(), QStringLiteral("/p/b.bvp")};
    const Case cases[] = {
        {"no recent files: a new project",
         {},
         [](QDialog& d) {
             EXPECT_FALSE(CDlgItems::isEnabled(&d, CStartupWizard::IDC_RECENT));
             EXPECT_EQ(CDlgItems::checkState(&d, CStartupWizard::IDC_NEW), BST_CHECKED);
             EXPECT_EQ(CDlgItems::text(&d, ID_WIZFINISH), QStringLiteral("Start!"));
             EXPECT_FALSE(CDlgItems::isShown(&d, ID_WIZBACK)) << "one page: Finish only";
             EXPECT_FALSE(CDlgItems::isShown(&d, ID_WIZNEXT));
             CDlgItems::choose(&d, CStartupWizard::IDC_STRUCTURE, 1); // Plane Frame
             CDlgItems::click(&d, ID_WIZFINISH);
         },
         ID_WIZFINISH,
         0,
         esPlaneFrame,
         -1},
        {"recent files: the first is chosen", two,
         [](QDialog& d) {
             EXPECT_EQ(CDlgItems::checkState(&d, CStartupWizard::IDC_RECENT), BST_CHECKED);
             EXPECT_EQ(qobject_cast<QListWidget*>(CDlgItems::find(&d, CStartupWizard::IDC_RECENT_LIST))->count(), 2);
             EXPECT_EQ(CDlgItems::text(&d, ID_WIZFINISH), QStringLiteral("Open!"));
             // The second row shown is b.bvp, which is entry 2 of the vector counted from 0. The
             // index expected back is 1, so it counts the rows shown.
             CDlgItems::choose(&d, CStartupWizard::IDC_RECENT_LIST, 1);
             CDlgItems::click(&d, ID_WIZFINISH);
         },
         ID_WIZFINISH, 1, esSpaceFrame, 1},
        {"browse", two,
         [](QDialog& d) {
             CDlgItems::click(&d, CStartupWizard::IDC_BROWSE);
             EXPECT_EQ(CDlgItems::text(&d, ID_WIZFINISH), QStringLiteral("Browse!"));
             CDlgItems::click(&d, ID_WIZFINISH);
         },
         ID_WIZFINISH, 3, esSpaceFrame, -1},
        {"cancel leaves the values", two, ScriptedDialogs::press(IDCANCEL), IDCANCEL, 1, esSpaceFrame, -1},
    };
    for (const Case& c : cases) {
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("New Project Setup"), c.step);
        // Start values for each case. The cancel case expects exactly these back; in the first
        // case choice goes from 1 to 0 and in the second index goes from -1 to 1, so a written
        // value is told from an untouched one.
        int choice = 1;
        ETStructure structure = esSpaceFrame;
        int index = -1;
        EXPECT_EQ(StartupProjectWizard(nullptr, c.recent, choice, structure, index), c.result) << c.name;
        EXPECT_EQ(choice, c.choice) << c.name;
        EXPECT_EQ(structure, c.structure) << c.name;
        EXPECT_EQ(index, c.index) << c.name;
        EXPECT_EQ(AfxGetResourceHandle(), BVDialogModule()) << "the entry leaves the library's resources current";
    }
}

TEST(OpenDialog, GivesThePathChosenOrLeavesItOnCancel)
{
    // The chooser takes existing files, so an empty one is created first, with its folder.
    const QString file = QDir(bvtest::scratchDir()).filePath(QStringLiteral("open/chosen.bvp"));
    QDir().mkpath(QFileInfo(file).path());
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();

    ScriptedDialogs dialogs;
    // The steps are used in order: the first answers the first BVOpenDialog call, the second
    // cancels the next one.
    dialogs
        .then([&file](QDialog& d) {
            auto& chooser = static_cast<QFileDialog&>(d);
            EXPECT_EQ(chooser.fileMode(), QFileDialog::ExistingFile);
            chooser.selectFile(file);
            // accept is a protected slot of QFileDialog, so it is called by name through the
            // meta-object; the direct connection runs it before invokeMethod returns.
            QMetaObject::invokeMethod(&chooser, "accept", Qt::DirectConnection);
        })
        .then([](QDialog& d) { d.reject(); });
    QString path;
    EXPECT_EQ(BVOpenDialog(path), IDOK);
    EXPECT_EQ(QDir::fromNativeSeparators(path), file);
    EXPECT_EQ(BVOpenDialog(path), IDCANCEL);
    // The second call was given the path of the first, so an unchanged value shows that Cancel
    // does not write to it.
    EXPECT_EQ(QDir::fromNativeSeparators(path), file);
}

TEST(MySystemDialog, DescribesTheGraphicsOfThisDisplay)
{
    ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("About My System"), [](QDialog& d) {
        EXPECT_TRUE(CDlgItems::text(&d, CMySystemDialog::IDC_SYSTEM_TEXT).contains(QStringLiteral("OpenGL")));
        CDlgItems::click(&d, IDOK);
    });
    CMySystemDialog dialog;
    EXPECT_EQ(dialog.DoModal(), IDOK);
}
