// What the dialogs library tells the main frame, as the frame receives it.
#include "dialogs/framework/ShellMessages.h"
#include "toolkit/core/MainWnd.h"
#include "toolkit/core/PrivateMessages.h"

#include <QCoreApplication>
#include <gtest/gtest.h>
#include <tuple>
#include <vector>

namespace {

// The main frame as far as messages go: records each one and answers as told.
class FrameDouble : public CMsgTarget
{
public:
    using Message = std::tuple<UINT, WPARAM, LPARAM>;
    std::vector<Message> received;
    LRESULT reply = 1;

    // Takes the message before any handler lookup, so the frame records what arrives and returns
    // reply, which showShortcuts turns into its result.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        received.emplace_back(message, wParam, lParam);
        return reply;
    }
};

// Registers the frame as the main window for one scope and takes it back on destruction, so no
// later test reaches a frame that is gone.
struct MainFrame
{
    FrameDouble frame;
    MainFrame() { AfxSetMainWnd(&frame); }
    ~MainFrame() { AfxSetMainWnd(nullptr); }
};

} // namespace

TEST(ShellMessages, EachNotificationReachesTheFrame)
{
    using Message = FrameDouble::Message;
    struct Case
    {
        void (*notify)();
        Message expected;
    };
    const Case cases[] = {
        {CShellMessages::gridsChanged, {WM_MODEL_CHANGED, 30, 0}},
        {CShellMessages::filterChangedByTab, {WM_FILTER_CHANGED, 2, 0}},
        {CShellMessages::reportDefinitionChanged, {WM_REPORT_DEFINITION_CHANGED, 0, 0}},
        {CShellMessages::customizeGraph, {WM_CUSTOMIZE_GRAPH, 0, 0}},
    };
    for (const Case& c : cases) {
        // A new frame for each case starts with an empty record; comparing with a one-element
        // vector also fails when a message arrives twice.
        MainFrame main;
        c.notify();
        EXPECT_EQ(main.frame.received, std::vector<Message>{c.expected});
    }
}

TEST(ShellMessages, CaseChangeIsPostedAndShortcutsAnswer)
{
    MainFrame main;
    CShellMessages::postFilterChanged();
    EXPECT_TRUE(main.frame.received.empty());
    // A posted message waits in the event queue, which is why nothing has arrived until the events
    // are processed here.
    QCoreApplication::processEvents();
    EXPECT_EQ(main.frame.received, (std::vector<FrameDouble::Message>{{WM_FILTER_CHANGED, 0, 0}}));

    main.frame.reply = 1;
    EXPECT_TRUE(CShellMessages::showShortcuts());
    main.frame.reply = 0;
    EXPECT_FALSE(CShellMessages::showShortcuts());
}

TEST(ShellMessages, WithoutAFrameNothingHappens)
{
    AfxSetMainWnd(nullptr);
    CShellMessages::gridsChanged();
    CShellMessages::postFilterChanged();
    EXPECT_FALSE(CShellMessages::showShortcuts());
}
