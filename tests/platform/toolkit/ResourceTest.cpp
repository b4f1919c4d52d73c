/*
 * Checks how texts and icons are found in resource modules, from the decoding of one field up to
 * the tables in the source tree. A string table is parsed from lines of id and text, a module
 * merges the tables in its folder, and a lookup asks the current module first and then the chain
 * of joined modules, the last joined first. The current module, the program's module and the chain
 * are global state, so the fixture saves or clears them around each case. The shipped folders are
 * also checked against their qrc lists and toolbar images.
 */
#include "common/TestEnvironment.h"
#include "toolkit/MenuTable.h"
#include "toolkit/ResourceIcon.h"
#include "toolkit/ToolBarBuilder.h"
#include "toolkit/core/ResourceHandle.h"
#include "toolkit/core/ResourceHandleScope.h"
#include "toolkit/core/ResourceText.h"
#include "toolkit/core/StringTable.h"
#include <QIcon>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Creates missing folders and replaces an existing file, which the reload case depends on. The
// file is closed on return, so a module can read it at once. A failed ASSERT leaves only this
// helper; the calling test carries on.
void writeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(content);
}

} // namespace

TEST(ResourceText, DecodesTextFields)
{
    struct Case
    {
        // Fields are C++ literals, so a doubled backslash here is a single one in the decoded
        // input.
        const char* field;
        const char* text;
        bool ok;
    };
    // Quotes around the whole field protect outer blanks that would otherwise be trimmed. Failing
    // fields have no expected text: an unknown escape, a lone final backslash, a missing end
    // quote, an unescaped quote inside a quoted field, or \x with one digit instead of two.
    const Case cases[] = {
        {"plain text", "plain text", true},
        {"  trimmed  ", "trimmed", true},
        {"\"Not available because \"", "Not available because ", true},
        {"\"\"", "", true},
        {"Line one\\nLine two", "Line one\nLine two", true},
        {"&Save\\tCtrl+S", "&Save\tCtrl+S", true},
        {"back\\\\slash and \\\"quote\\\"", "back\\slash and \"quote\"", true},
        {"say \"hi\"", "say \"hi\"", true}, // quotes inside an unquoted text are plain
        {"\\x41\\x7e", "A~", true},
        {"bad \\q escape", nullptr, false},
        {"lone \\", nullptr, false},
        {"\"unterminated", nullptr, false},
        {"\"inner \" quote\"", nullptr, false},
        {"\\x4", nullptr, false},
    };
    for (const Case& c : cases) {
        QString text, error;
        const bool ok = CResourceText::decode(QString::fromUtf8(c.field), &text, &error);
        EXPECT_EQ(ok, c.ok) << c.field;
        // The text is compared only when decoding worked and was meant to, because the failing
        // rows hold a null pointer there.
        if (ok && c.ok) {
            EXPECT_EQ(text, QString::fromUtf8(c.text)) << c.field;
        } else if (!ok) {
            EXPECT_FALSE(error.isEmpty()) << c.field;
        }
    }
}

TEST(ResourceText, EncodeDecodesBackToTheSameText)
{
    // These are texts that would be changed if written as they are: " lead" would be trimmed to
    // "lead", and a raw tab or line break would not fit a table line. The encoded form itself is
    // not checked, only that it decodes to the same text.
    const QString texts[] = {QStringLiteral(" lead"), QStringLiteral("trail "),     QString(),
                             QStringLiteral("\"q\""), QStringLiteral("a\\b\nc\td"), QStringLiteral("Ø: %s"),
                             QString(QChar(1))};
    for (const QString& t : texts) {
        QString back, error;
        ASSERT_TRUE(CResourceText::decode(CResourceText::encode(t), &back, &error))
            << t.toStdString() << error.toStdString();
        EXPECT_EQ(back, t);
    }
}

TEST(StringTable, ReadsGoodLinesAndReportsBadOnesWithTheirLine)
{
    const QString content = QStringLiteral("\xFEFF# comment\r\n"
                                           "5912\tno project is open.\r\n"
                                           "\n"
                                           "   # indented comment\n"
                                           "  0x1710\tindented, hexadecimal\n"
                                           "5916\t\"Not available because \"\n"
                                           "abc\tnot an id\n"
                                           "5912\tsecond definition\n"
                                           "77\n"
                                           "78\tbad \\z\n"
                                           "4294967296\ttoo large\n"
                                           "79    blanks instead of a tab\n");
    CStringTable table;
    QStringList errors;
    table.parse(content, QStringLiteral("strings.txt"), &errors);

    QString text;
    ASSERT_TRUE(table.lookup(5912, &text));
    EXPECT_EQ(text, QStringLiteral("no project is open."));
    ASSERT_TRUE(table.lookup(0x1710, &text));
    EXPECT_EQ(text, QStringLiteral("indented, hexadecimal"));
    ASSERT_TRUE(table.lookup(5916, &text));
    EXPECT_EQ(text, QStringLiteral("Not available because "));
    ASSERT_TRUE(table.lookup(79, &text));
    EXPECT_EQ(text, QStringLiteral("blanks instead of a tab"));
    EXPECT_FALSE(table.lookup(77, &text));
    EXPECT_FALSE(table.lookup(78, &text));
    // Kept are 5912, 0x1710 (5904), 5916 and 79; a bad line adds nothing and does not stop the
    // reading.
    EXPECT_EQ(table.size(), 4);

    // An ASSERT, because the checks below index the list and would run past its end if it were
    // shorter.
    ASSERT_EQ(errors.size(), 5) << errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(errors[0].startsWith(QStringLiteral("strings.txt:7:")));
    EXPECT_TRUE(errors[1].startsWith(QStringLiteral("strings.txt:8:")));
    EXPECT_TRUE(errors[1].contains(QStringLiteral("twice")));
    EXPECT_TRUE(errors[2].startsWith(QStringLiteral("strings.txt:9:")));
    EXPECT_TRUE(errors[3].startsWith(QStringLiteral("strings.txt:10:")));
    EXPECT_TRUE(errors[4].startsWith(QStringLiteral("strings.txt:11:")));
}

// Three modules on disk: the program, a library that stays off the chain (dialogs) and one that
// joins it (tools). The fixture puts the switch back as it found it.
class ResourceHandleTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Id 1 has a different text in three modules and 9001 in two, so the text that comes back
        // tells which module answered. The module objects already exist when these files are
        // written, so the cases rely on the tables being read later than construction.
        writeFile(dir.filePath("prog/strings.txt"), "1\tprogram one\n5916\t\"Not available because \"\n");
        writeFile(dir.filePath("dlg/strings.txt"), "1\tdialogs one\n20410\tno specific help\n");
        writeFile(dir.filePath("dlg/strings-help.txt"),
                  "21091\tThis window shows graphs of a single node over time.\n");
        writeFile(dir.filePath("tools/strings.txt"), "1\ttools one\n9001\ttools only\n");
        writeFile(dir.filePath("late/strings.txt"), "9001\tlate joiner\n");
        savedInstance = AfxGetInstanceHandle();
        savedCurrent = AfxGetResourceHandle();
        AfxSetInstanceHandle(&program);
        // With no module set, the program's own module counts as the current one.
        AfxSetResourceHandle(nullptr);
    }
    void TearDown() override
    {
        // Runs for modules that never joined or have already left, so removal has to accept both.
        // Without it, a test that stopped halfway would leave the chain pointing at destroyed
        // members.
        AfxRemoveResourceModule(&tools);
        AfxRemoveResourceModule(&late);
        AfxSetInstanceHandle(savedInstance);
        AfxSetResourceHandle(savedCurrent);
    }

    // Must stay above the modules: members are initialised in this order and the modules take
    // their paths from it. It is also destroyed last, so the folder outlives them.
    QTemporaryDir dir;
    CResourceModule program{QStringLiteral("Prog"), dir.filePath("prog")};
    CResourceModule dialogs{QStringLiteral("Dlg"), dir.filePath("dlg")};
    CResourceModule tools{QStringLiteral("Tools"), dir.filePath("tools")};
    CResourceModule late{QStringLiteral("Late"), dir.filePath("late")};
    HINSTANCE savedInstance = nullptr;
    HINSTANCE savedCurrent = nullptr;
};

TEST_F(ResourceHandleTest, TheProgramsModuleIsCurrentUntilALibrarySwitches)
{
    EXPECT_EQ(AfxGetResourceHandle(), &program);
    EXPECT_EQ(AfxLoadString(1), QStringLiteral("program one"));
    AfxSetResourceHandle(&dialogs);
    EXPECT_EQ(AfxGetResourceHandle(), &dialogs);
    EXPECT_EQ(AfxLoadString(1), QStringLiteral("dialogs one"));
    // Every strings*.txt of the module's folder belongs to its table.
    EXPECT_EQ(AfxLoadString(21091), QStringLiteral("This window shows graphs of a single node over time."));
    EXPECT_TRUE(dialogs.errors().isEmpty());
}

TEST_F(ResourceHandleTest, ALibraryOffTheChainIsOnlyFoundWhileCurrent)
{
    // A failed load returns false and leaves the caller's string alone, so a default placed there
    // beforehand survives.
    QString text = QStringLiteral("untouched");
    EXPECT_FALSE(AfxLoadString(20410, text));
    EXPECT_EQ(text, QStringLiteral("untouched"));
    EXPECT_EQ(AfxFindStringResourceHandle(20410), nullptr);

    AfxSetResourceHandle(&dialogs);
    EXPECT_TRUE(AfxLoadString(20410, text));
    EXPECT_EQ(text, QStringLiteral("no specific help"));
    // The program's own strings are out of reach while the dialogs library is current.
    EXPECT_EQ(AfxLoadString(5916), QString());
    {
        // The scope switches the current module for this block only; its destructor brings back
        // the dialogs library, as the check after the block shows.
        CResourceHandleScope useProgram(&program);
        EXPECT_EQ(AfxLoadString(5916), QStringLiteral("Not available because "));
    }
    EXPECT_EQ(AfxGetResourceHandle(), &dialogs);
}

TEST_F(ResourceHandleTest, TheChainIsSearchedAfterTheCurrentModuleLastJoinedFirst)
{
    AfxAddResourceModule(&tools);
    EXPECT_EQ(AfxLoadString(9001), QStringLiteral("tools only"));
    EXPECT_EQ(AfxLoadString(1), QStringLiteral("program one")); // the current module comes first
    // Making the dialogs library current replaces the first place searched but leaves the chain as
    // it is, so 9001 is still found in tools.
    AfxSetResourceHandle(&dialogs);
    EXPECT_EQ(AfxLoadString(9001), QStringLiteral("tools only"));
    EXPECT_EQ(AfxFindStringResourceHandle(9001), &tools);

    // The newcomer hides the same id in tools without changing it: once it is removed, the older
    // text shows again.
    AfxAddResourceModule(&late);
    EXPECT_EQ(AfxLoadString(9001), QStringLiteral("late joiner"));
    AfxRemoveResourceModule(&late);
    EXPECT_EQ(AfxLoadString(9001), QStringLiteral("tools only"));
    AfxRemoveResourceModule(&tools);
    // Neither holder of 9001 is on the chain now and the current dialogs library lacks it, so the
    // result is an empty string.
    EXPECT_EQ(AfxLoadString(9001), QString());
}

TEST_F(ResourceHandleTest, AnIdInTwoFilesOfAModuleIsReportedAndTheFirstFileWins)
{
    writeFile(dir.filePath("dup/strings.txt"), "5\tfirst\n");
    writeFile(dir.filePath("dup/strings-more.txt"), "5\tsecond\n6\tsix\n");
    CResourceModule dup(QStringLiteral("Dup"), dir.filePath("dup"));
    QString text;
    ASSERT_TRUE(dup.loadString(5, &text));
    EXPECT_EQ(text, QStringLiteral("second")); // files are read in name order: strings-more before strings
    EXPECT_TRUE(dup.loadString(6, &text));
    ASSERT_EQ(dup.errors().size(), 1);
    EXPECT_TRUE(dup.errors()[0].contains(QStringLiteral("strings.txt:1:")));
}

TEST_F(ResourceHandleTest, ReloadReadsTheTablesAgain)
{
    AfxSetResourceHandle(&dialogs);
    // This first lookup makes sure the table has been read before the file changes, otherwise the
    // next check would prove nothing.
    EXPECT_EQ(AfxLoadString(20410), QStringLiteral("no specific help"));
    writeFile(dir.filePath("dlg/strings.txt"), "20410\tchanged\n");
    EXPECT_EQ(AfxLoadString(20410), QStringLiteral("no specific help")); // kept until reloaded
    dialogs.reload();
    EXPECT_EQ(AfxLoadString(20410), QStringLiteral("changed"));
}

// Every table the deliverables ship reads without a complaint, and every one is compiled in.
TEST(ShippedResources, TablesParseAndAreListedInTheirQrc)
{
    // Reads the folders in the source tree, where each subfolder is one module and holds a qrc
    // file of the same name.
    const QDir resources(bvtest::sourceDir() + QStringLiteral("/resources"));
    ASSERT_TRUE(resources.exists());
    int modules = 0;
    for (const QString& name : resources.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QDir dir(resources.filePath(name));
        QFile qrc(dir.filePath(name + QStringLiteral(".qrc")));
        ASSERT_TRUE(qrc.open(QIODevice::ReadOnly)) << "missing " << qrc.fileName().toStdString();
        const QString listed = QString::fromUtf8(qrc.readAll());
        ++modules;
        CResourceModule module(name, dir.path());
        EXPECT_TRUE(module.errors().isEmpty()) << module.errors().join(QLatin1Char('\n')).toStdString();
        // The match is on the literal entry, so a file listed with an alias or other attribute
        // would count as missing.
        for (const QString& file : dir.entryList({QStringLiteral("*.txt")}, QDir::Files))
            EXPECT_TRUE(listed.contains(QStringLiteral("<file>%1</file>").arg(file)))
                << file.toStdString() << " is not listed in " << qrc.fileName().toStdString();

        // Every toolbar button has an image that draws, and every image is shipped.
        QStringList errors;
        const CMenuTable table = CMenuTable::load(&module, &errors);
        EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
        for (UINT id : table.toolBarIds()) {
            const CMenuTable::ToolBar& bar = *table.toolBar(id);
            // A bar that names a bitmap skips the rest of the loop, both the check of its buttons
            // and that of its icon folder.
            if (!bar.bitmap.isEmpty())
                continue;
            for (const CMenuTable::ToolBarButton& button : bar.buttons) {
                if (button.kind != CMenuTable::ToolBarButton::Command)
                    continue;
                const QIcon icon = CToolBarBuilder::commandImage(&module, bar, button.id);
                EXPECT_FALSE(icon.pixmap(24, 24).toImage().isNull())
                    << name.toStdString() << " toolbar " << id << ": command " << button.id << " has no image";
            }
            // With an empty name, the path below would be the module's own folder, and its tables
            // would be taken for images.
            if (bar.icons.isEmpty())
                continue;
            // Looks only at files directly in the folder, not in subfolders. The relative path,
            // such as icons/148.svg, is the form in which the qrc is searched.
            QDirIterator images(dir.filePath(bar.icons), QDir::Files);
            while (images.hasNext()) {
                const QString file = dir.relativeFilePath(images.next());
                EXPECT_TRUE(listed.contains(QStringLiteral("<file>%1</file>").arg(file)))
                    << file.toStdString() << " is not listed in " << qrc.fileName().toStdString();
            }
        }
    }
    // Keeps the test from passing on an empty or misplaced resources folder, where the loop would
    // check nothing.
    EXPECT_GE(modules, 3);
}

// An icon comes from the current module, else from the chain; no module holding it gives none.
TEST_F(ResourceHandleTest, IconsAreFoundWhereStringsAre)
{
    const char* svg =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" height=\"8\"><rect width=\"8\" height=\"8\"/></svg>\n";
    // Each icon is in just one module, so whether it is found depends only on which modules are
    // current or joined.
    writeFile(dir.filePath("prog/icons/148.svg"), svg);
    writeFile(dir.filePath("tools/icons/200.svg"), svg);
    writeFile(dir.filePath("dlg/icons/300.svg"), svg);
    EXPECT_FALSE(LoadResourceIcon(148).isNull());
    EXPECT_EQ(AfxFindFileResourceHandle(QStringLiteral("icons/148.svg")), &program);
    // The same id is found once tools has joined, so a failed lookup must not be remembered.
    EXPECT_TRUE(LoadResourceIcon(200).isNull());
    AfxAddResourceModule(&tools);
    EXPECT_FALSE(LoadResourceIcon(200).isNull());
    EXPECT_EQ(AfxFindFileResourceHandle(QStringLiteral("icons/200.svg")), &tools);
    // A library off the chain only while it is current.
    EXPECT_TRUE(LoadResourceIcon(300).isNull());
    AfxSetResourceHandle(&dialogs);
    EXPECT_FALSE(LoadResourceIcon(300).isNull());
    // The program's module is neither current nor on the chain now, so its icon is out of reach,
    // just as its strings are.
    EXPECT_TRUE(LoadResourceIcon(148).isNull());
    EXPECT_TRUE(LoadResourceIcon(999).isNull());
}
