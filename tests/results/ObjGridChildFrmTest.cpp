// A spreadsheet window of its own: made by the program's spreadsheet template over a document it
// takes, found by the frame as the active spreadsheet view, saving and reading workbooks through
// its two commands, and closing without leaving its view behind.
#include "results/ObjGridChildFrm.h"

#include "QMTCore/Spreadsheet.h"
#include "QMTCore/gui/SpreadsheetGrid.h"
#include "QMTData/ReportSummary.h"
#include "results/ObjGridDoc.h"
#include "results/ObjGridView.h"
#include "shell/MainApp.h"
#include "shell/MainFrame.h"
#include "shell/MultiDocTemplate.h"

#include "common/ScriptedDialogs.h"
#include "common/ScriptedMessageBoxes.h"
#include "shell/ShellTestSupport.h"

#include <QFile>
#include <QFileDialog>
#include <QMdiArea>
#include <QPointer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using bvtest::ScriptedDialogs;
using bvtest::ScriptedMessageBoxes;

namespace {

ScriptedDialogs::Step chooseFile(const QString& path, QFileDialog::AcceptMode mode)
{
    return [path, mode](QDialog& d) {
        auto& chooser = static_cast<QFileDialog&>(d);
        EXPECT_EQ(chooser.acceptMode(), mode);
        chooser.selectFile(path);
        QMetaObject::invokeMethod(&chooser, "accept", Qt::DirectConnection);
    };
}

CReport notes()
{
    CReport r(QStringLiteral("Notes Report"));
    r.addObject(std::make_unique<CReportSummary>(
        smNotes, QStringLiteral("Notes"), QStringList{QStringLiteral("Fy = 50 ksi"), QStringLiteral("Checked")}));
    return r;
}

} // namespace

class ObjGridChildFrmTest : public bvtest::NewProjectTest
{
protected:
    CObjGridChildFrm* openWindow()
    {
        CMultiDocTemplate* grid = theApp->docTemplate(4);
        EXPECT_NE(grid, nullptr);
        auto* frame = dynamic_cast<CObjGridChildFrm*>(grid ? grid->CreateNewFrame(new CObjGridDoc) : nullptr);
        if (frame) {
            frame->show();
            f->mdiArea()->setActiveSubWindow(frame);
        }
        return frame;
    }
};

TEST_F(ObjGridChildFrmTest, TheTemplateMakesAWindowThatSavesAndReadsWorkbooks)
{
    // The template makes nothing without a spreadsheet document.
    EXPECT_EQ(theApp->docTemplate(4)->CreateNewFrame(nullptr), nullptr);

    QPointer<CObjGridChildFrm> frame = openWindow();
    ASSERT_NE(frame, nullptr);
    CObjGridView* view = frame->gridView();
    ASSERT_EQ(view->GetDocument(), frame->document());
    EXPECT_EQ(f->windows().activeGridView(), view); // Copy, Paste, Undo and Save Report As reach it
    view->ShowReport(notes());
    CSpreadsheet& sheet = view->grid()->sheet();
    ASSERT_EQ(sheet.value(2, 1), QStringLiteral("Fy"));
    sheet.setValue(10, 1, QStringLiteral("2"));
    sheet.setValue(11, 1, QStringLiteral("=A10*3"));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("notes.xlsx"));
    {
        ScriptedDialogs dialogs;
        dialogs.then(chooseFile(path, QFileDialog::AcceptSave));
        EXPECT_TRUE(frame->OnCommand(CObjGridChildFrm::ID_GRID_SAVE_WORKBOOK, 0));
    }
    ASSERT_TRUE(QFile::exists(path));

    // Read back into a second window: the cells and the formula's result; it follows no report.
    QPointer<CObjGridChildFrm> second = openWindow();
    ASSERT_NE(second, nullptr);
    second->gridView()->ShowReport(notes());
    {
        ScriptedDialogs dialogs;
        dialogs.then(chooseFile(path, QFileDialog::AcceptOpen));
        EXPECT_TRUE(second->OnCommand(CObjGridChildFrm::ID_GRID_OPEN_WORKBOOK, 0));
    }
    CSpreadsheet& read = second->gridView()->grid()->sheet();
    EXPECT_EQ(read.value(2, 1), QStringLiteral("Fy"));
    EXPECT_EQ(read.value(11, 1), QStringLiteral("=A10*3"));
    EXPECT_EQ(read.displayText(11, 1), QStringLiteral("6"));
    EXPECT_EQ(second->gridView()->report(), nullptr);
    EXPECT_FALSE(read.canUndo());

    // A damaged workbook and an unwritable path: a message, and nothing changes.
    QFile bad(dir.filePath(QStringLiteral("bad.xlsx")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not a workbook");
    bad.close();
    {
        ScriptedMessageBoxes boxes;
        boxes.answer(IDOK);
        EXPECT_FALSE(second->openWorkbook(bad.fileName()));
        EXPECT_EQ(boxes.texts().size(), 1u);
    }
    EXPECT_EQ(read.value(11, 1), QStringLiteral("=A10*3"));
    {
        ScriptedMessageBoxes boxes;
        boxes.answer(IDOK);
        EXPECT_FALSE(frame->saveWorkbook(dir.filePath(QStringLiteral("missing/notes.xlsx"))));
        ASSERT_EQ(boxes.texts().size(), 1u);
        EXPECT_TRUE(boxes.texts().front().contains(QStringLiteral("missing/notes.xlsx")));
    }

    // Closing a window takes its view and document along; the other stays whole.
    frame->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(frame.isNull());
    ASSERT_FALSE(second.isNull());
    second->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(second.isNull());
}
