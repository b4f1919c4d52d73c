// Help mode ("What's This?") in a dialog: a click asks the control's help first, then the
// dialog's help-mode hit test, whose help context opens the program's help; the click itself
// does nothing else, and help mode ends with it.
#include "common/HelpModeClick.h"
#include "toolkit/Dialog.h"
#include "toolkit/HelpContext.h"
#include "toolkit/core/MessageBox.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWhatsThis>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Records what help mode asks of the dialog and answers as the test case tells it.
class HitTestDialog : public CDialog
{
public:
    enum { IDC_NAME = 1001 };
    QLineEdit* name;
    QPushButton* ok;
    // When true, OnHelpInfo claims the request and the hit test must not be asked.
    bool answerHelpInfo = false;
    // Answer of the hit test; 0 means that there is no help context, and nothing is opened.
    LRESULT context = 0;
    std::vector<int> helpInfos;
    std::vector<QPoint> hitTests;

    HitTestDialog()
    {
        auto* layout = new QVBoxLayout(this);
        name = new QLineEdit(this);
        layout->addWidget(SetDlgCtrlID(name, IDC_NAME));
        ok = addButton(IDOK, QStringLiteral("OK"));
        layout->addWidget(ok);
    }
    BOOL OnHelpInfo(HELPINFO* info) override
    {
        helpInfos.push_back(info->iCtrlId);
        return answerHelpInfo ? TRUE : FALSE;
    }
    LRESULT OnHelpHitTest(WPARAM, LPARAM lParam) override
    {
        // The point arrives packed in lParam, x in the low word and y in the high word.
        hitTests.emplace_back(LOWORD(WPARAM(lParam)), HIWORD(WPARAM(lParam)));
        return context;
    }
};

// Records the help contexts opened while it is installed.
struct OpenedContexts
{
    std::vector<DWORD> opened;
    HelpContextHandler previous;
    // The handler captures this, so the object must stay where it was built until the destructor
    // puts the previous handler back.
    OpenedContexts() : previous(AfxSetHelpContextHandler([this](DWORD c) { opened.push_back(c); })) {}
    ~OpenedContexts() { AfxSetHelpContextHandler(previous); }
};

} // namespace

TEST(HelpMode, ClickAsksTheControlsHelpThenTheHitTest)
{
    struct Case
    {
        const char* what;
        bool answerHelpInfo;
        LRESULT context;
        std::vector<DWORD> opened;
        // Number of hit tests expected: none once the control's help has answered, otherwise one.
        std::size_t hitTests;
    };
    // Context 7 is set in the first case too, to show that it is not opened when the control's
    // help has already answered.
    const Case cases[] = {
        {"the control's help answers", true, 7, {}, 0},
        {"the hit test answers", false, 7, {7}, 1},
        {"nobody answers", false, 0, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenedContexts contexts;
        HitTestDialog dialog;
        dialog.answerHelpInfo = c.answerHelpInfo;
        dialog.context = c.context;
        dialog.show();
        QWhatsThis::enterWhatsThisMode();
        const QPoint onOk = dialog.ok->rect().center();
        bvtest::clickAt(dialog.ok, onOk);
        EXPECT_EQ(dialog.helpInfos, std::vector<int>{IDOK});
        EXPECT_EQ(contexts.opened, c.opened);
        // Asserted rather than expected, because the first element is read next.
        ASSERT_EQ(dialog.hitTests.size(), c.hitTests);
        if (c.hitTests)
            EXPECT_EQ(dialog.hitTests[0], dialog.ok->mapTo(&dialog, onOk)) << "in the dialog's coordinates";
        EXPECT_FALSE(QWhatsThis::inWhatsThisMode()) << "help mode ends with the click";
        EXPECT_FALSE(dialog.isEnded()) << "a help-mode click does not press the button";
        // Help mode is global to the application, so it is left here in case the click failed to
        // end it and would spoil the next case.
        QWhatsThis::leaveWhatsThisMode();
    }
}
