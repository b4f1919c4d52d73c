// What every tool sheet and page shares: the sheet header, the page flags and page help.
#include "QMTCore/HelpString.h"
#include "common/ContextHelpProbe.h"
#include "dialogs/framework/ContextHelp.h"
#include "dialogs/framework/ContextHelpPopup.h"
#include "dialogs/framework/PropertySheet.h"
#include "resources/BVDialog/BVDialogModule.h"
#include "resources/Kitwell/KitwellModule.h"
#include "toolkit/core/ResourceHandle.h"
#include "tools/ToolLibrary.h"
#include "tools/ToolPage.h"

#include <QCoreApplication>
#include <QWidget>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace {

// A command target around the page, standing for its sheet and the program: records commands.
class Owner : public QWidget, public CCmdTarget
{
public:
    std::vector<UINT> commands;
    Owner()
    {
        mapCommand(ID_CONTEXT_HELP, [this] { commands.push_back(ID_CONTEXT_HELP); });
    }
};

using bvtest::closeContextHelp;
using bvtest::kNoSpecificHelp;
using bvtest::shownHelp;

} // namespace

TEST(ToolSheet, HeaderOfEachToolsSheet)
{
    struct Case
    {
        int tool;
        const char* caption;
        DWORD flags;
        DWORD size;
    };
    // A sheet of the toolkit is constructed with a 52-byte header; 60 stands for another size,
    // which only the bill of materials and the response spectrum generator set back.
    const Case cases[] = {
        {0, "Bill Of Materials", 0x228, 52},    {1, "Clipboard Exchange", 0x228, 60},
        {2, "Soil Spring Generator", 0x28, 60}, {3, "Response Spectrum Generation", 0x228, 52},
        {4, "File Transfer", 0x228, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        EXPECT_EQ(ToolSheetCaption(c.tool), QString::fromLatin1(c.caption));
        TPropertySheet sheet(ToolSheetCaption(c.tool));
        sheet.m_psh.dwSize = 60;
        SetToolSheetHeader(sheet, c.tool);
        EXPECT_EQ(sheet.m_psh.dwFlags, c.flags);
        EXPECT_EQ(sheet.m_psh.dwSize, c.size);
        EXPECT_TRUE(sheet.IsWizard());
    }
    for (int outside : {-1, 5}) {
        EXPECT_TRUE(ToolSheetCaption(outside).isEmpty());
        TPropertySheet sheet(QStringLiteral("Other"));
        const PROPSHEETHEADER before = sheet.m_psh;
        SetToolSheetHeader(sheet, outside);
        EXPECT_EQ(sheet.m_psh.dwFlags, before.dwFlags);
        EXPECT_EQ(sheet.m_psh.dwSize, before.dwSize);
    }
}

TEST(ToolPage, HelpOfAToolPage)
{
    enum { IDC_TABLED = 8010, IDC_UNTABLED = 8011 };
    // 9999 stands for the global help string, so the string shows whatever module is current.
    static const int table[] = {IDC_TABLED, 9999, 0};
    Owner owner;
    auto* page = new CToolPage(8001, QStringLiteral("Intro"), table);
    page->setParent(&owner);
    EXPECT_EQ(page->m_psp.dwFlags, DWORD(0xA0));
    EXPECT_EQ(page->m_psp.dwSize, DWORD(52));
    EXPECT_EQ(page->templateId(), 8001u);

    struct Case
    {
        const char* what;
        int contextType;
        int control;
        std::optional<QString> shown;
        HINSTANCE currentAfter;
    };
    const Case cases[] = {
        // The tools library is made current before the help is looked up.
        {"a control of the table", HELPINFO_WINDOW, IDC_TABLED, QStringLiteral("The tool's own help."),
         KitwellModule()},
        // The general text is the dialogs library's, which ContextHelp then makes current.
        {"a control missing from the table", HELPINFO_WINDOW, IDC_UNTABLED, kNoSpecificHelp, BVDialogModule()},
        {"a menu item", HELPINFO_MENUITEM, IDC_TABLED, std::nullopt, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        closeContextHelp();
        setGlobalHelpString(QStringLiteral("The tool's own help."));
        AfxSetResourceHandle(AfxGetInstanceHandle());
        HELPINFO info;
        info.iContextType = c.contextType;
        info.iCtrlId = c.control;
        EXPECT_EQ(page->OnHelpInfo(&info), TRUE);
        EXPECT_EQ(IsContextHelpUp(), c.shown.has_value());
        if (c.shown) {
            EXPECT_EQ(shownHelp(), *c.shown);
            EXPECT_EQ(AfxGetResourceHandle(), c.currentAfter);
        } else {
            EXPECT_EQ(AfxGetResourceHandle(), AfxGetInstanceHandle()) << "a menu request switches nothing";
        }
    }
    setGlobalHelpString(QString());
    closeContextHelp();

    // The Help button: context help is asked of the page's owners, posted; the dialogs library
    // is current afterwards.
    AfxSetResourceHandle(AfxGetInstanceHandle());
    EXPECT_TRUE(page->OnCmdMsg(ID_HELP, CN_COMMAND, nullptr, nullptr));
    EXPECT_TRUE(owner.commands.empty());
    EXPECT_EQ(AfxGetResourceHandle(), BVDialogModule());
    QCoreApplication::processEvents();
    EXPECT_EQ(owner.commands, std::vector<UINT>{ID_CONTEXT_HELP});
    EXPECT_FALSE(IsContextHelpUp());
}

TEST(ToolLibrary, UseToolResourcesMakesTheLibraryCurrent)
{
    AfxSetResourceHandle(BVDialogModule());
    UseToolResources();
    EXPECT_EQ(AfxGetResourceHandle(), KitwellModule());
    AfxSetResourceHandle(AfxGetInstanceHandle());
}
