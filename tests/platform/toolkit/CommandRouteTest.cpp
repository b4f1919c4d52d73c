/*
 * Checks how commands, update requests and control notifications travel along a chain of command
 * targets. The tests register handlers on small recording targets, send an id into the main frame,
 * and compare the shared log or the resulting CCmdUI state with what the route should give. A
 * frame asks its active child first, then its own handlers, then its next target, which yields the
 * order view, document, child frame, main frame, application. The fixture wires that chain before
 * each test, and run() clears the log before it sends a command.
 */
#include "toolkit/CmdTarget.h"
#include "toolkit/CmdUI.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A target that records which of its handlers ran.
class Target : public CCmdTarget
{
public:
    explicit Target(std::string name, std::vector<std::string>* log) : m_name(std::move(name)), m_log(log) {}

    // The handlers capture this, so a copied Target would still log through the original, which
    // has to stay alive and in place.
    void handles(UINT id)
    {
        mapCommand(id, [this, id] { m_log->push_back(m_name + ":" + std::to_string(id)); });
    }
    // The entry is logged before the result is returned, so a handler that declines still shows up
    // in the log.
    void handlesEx(UINT id, bool result)
    {
        mapCommandEx(id, [this, result](UINT id) {
            m_log->push_back(m_name + "~" + std::to_string(id));
            return result;
        });
    }
    // The tag tells apart two overlapping ranges mapped on the same target.
    void handlesRange(UINT first, UINT last, const std::string& tag)
    {
        mapCommandRange(first, last, [this, tag](UINT id) { m_log->push_back(m_name + tag + std::to_string(id)); });
    }
    // Mapping the same id again supersedes the earlier handler; one test relies on this to change
    // the view's answer.
    void updates(UINT id, std::function<void(CCmdUI*)> fn) { mapUpdateCommandUI(id, std::move(fn)); }
    void updatesRange(UINT first, UINT last, std::function<void(CCmdUI*)> fn)
    {
        mapUpdateCommandUIRange(first, last, std::move(fn));
    }
    void notifies(UINT code, UINT id)
    {
        mapNotify(code, id, [this, code, id] {
            m_log->push_back(m_name + "!" + std::to_string(code) + "/" + std::to_string(id));
        });
    }

private:
    std::string m_name;
    std::vector<std::string>* m_log;
};

// A frame whose active child (view or child frame) is offered every command first.
class Frame : public Target
{
public:
    using Target::Target;
    CCmdTarget* active = nullptr;
    bool swallowAll = false;
    CCmdTarget* GetRoutingDelegate() const override { return active; }
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pInfo) override
    {
        // Tested before the base class routes the message, so not even the active view gets to see
        // it.
        if (swallowAll)
            return TRUE; // handled, no effect (a progress dialog is up)
        return Target::OnCmdMsg(nID, nCode, pExtra, pInfo);
    }
};

// main frame -> child frame -> view -> document; the main frame's next target is the application.
class CommandRoute : public testing::Test
{
protected:
    // The child frame has no next target. When view, document and child all pass, the search
    // returns to the main frame, which tries its own handlers and then the application.
    void SetUp() override
    {
        view.SetNextCmdTarget(&doc);
        child.active = &view;
        frame.active = &child;
        frame.SetNextCmdTarget(&app);
    }
    // Declared before the targets, which keep its address: members are destroyed in reverse order,
    // so the log outlives them.
    std::vector<std::string> log;
    Target app{"app", &log}, doc{"doc", &log}, view{"view", &log};
    Frame child{"child", &log}, frame{"frame", &log};

    std::vector<std::string> run(UINT id)
    {
        log.clear();
        // A zero lParam marks a menu or key command, not a control, so the update state is
        // consulted before a handler runs.
        frame.OnCommand(id, 0);
        return log;
    }
};

} // namespace

using Log = std::vector<std::string>;

TEST_F(CommandRoute, TheActiveViewComesFirstThenDocumentChildFrameMainFrameApplication)
{
    for (Target* t : std::initializer_list<Target*>{&app, &frame, &child, &doc, &view})
        t->handles(100);
    frame.handles(101);
    app.handles(101);
    doc.handles(102);
    app.handles(103);
    child.handles(104);

    EXPECT_EQ(run(100), (Log{"view:100"}));
    EXPECT_EQ(run(101), (Log{"frame:101"}));
    EXPECT_EQ(run(102), (Log{"doc:102"}));
    EXPECT_EQ(run(103), (Log{"app:103"}));
    EXPECT_EQ(run(104), (Log{"child:104"}));
    EXPECT_EQ(run(105), Log{});
    EXPECT_FALSE(frame.OnCommand(105, 0));

    // Without an active view the frame and the application still answer.
    child.active = nullptr;
    // The document is reached only through the view, so it drops out as well and the child frame
    // answers.
    EXPECT_EQ(run(100), (Log{"child:100"}));
    frame.active = nullptr;
    EXPECT_EQ(run(100), (Log{"frame:100"}));
}

TEST_F(CommandRoute, AnExHandlerThatDeclinesPassesTheCommandOn)
{
    view.handlesEx(200, false);
    frame.handles(200);
    doc.handlesEx(201, true);
    frame.handles(201);
    EXPECT_EQ(run(200), (Log{"view~200", "frame:200"}));
    EXPECT_EQ(run(201), (Log{"doc~201"}));
}

TEST_F(CommandRoute, RangesAndSingleIds)
{
    frame.handlesRange(300, 310, "[a]");
    frame.handlesRange(305, 306, "[b]"); // mapped later: wins where it overlaps
    // 301 also lies in the range 300..310, but the handler for the single id takes precedence.
    frame.handles(301);
    EXPECT_EQ(run(300), (Log{"frame[a]300"}));
    EXPECT_EQ(run(301), (Log{"frame:301"}));
    EXPECT_EQ(run(305), (Log{"frame[b]305"}));
    EXPECT_EQ(run(310), (Log{"frame[a]310"}));
    EXPECT_EQ(run(311), Log{});
}

TEST_F(CommandRoute, UpdateStateComesFromTheFirstUpdateHandlerOnTheRoute)
{
    frame.handles(400);
    frame.updates(400, [](CCmdUI* ui) { ui->Enable(FALSE); });
    view.updates(400, [](CCmdUI* ui) {
        ui->SetCheck(1);
        ui->SetText(QStringLiteral("&Undo Move\tCtrl+Z"));
        ui->Enable(TRUE);
    });
    CCmdUI ui(400);
    EXPECT_TRUE(ui.DoUpdate(&frame));
    EXPECT_TRUE(ui.enabled());
    EXPECT_EQ(ui.check(), 1);
    EXPECT_TRUE(ui.textChanged());
    EXPECT_EQ(ui.text(), QStringLiteral("&Undo Move\tCtrl+Z"));

    // A view handler that continues routing leaves the decision to the frame.
    view.updates(400, [](CCmdUI* ui) { ui->ContinueRouting(); });
    CCmdUI again(400);
    // An unchanged check mark shows that the view's first handler, which called SetCheck, no
    // longer runs.
    again.DoUpdate(&frame);
    EXPECT_FALSE(again.enabled());
    EXPECT_FALSE(again.checkChanged());
}

TEST_F(CommandRoute, WithoutAnUpdateHandlerACommandIsEnabledExactlyWhenSomeoneHandlesIt)
{
    doc.handles(500);
    app.handles(501);
    const std::pair<UINT, bool> cases[] = {{500, true}, {501, true}, {502, false}};
    for (auto [id, enabled] : cases) {
        CCmdUI ui(id);
        // The result tells whether an update handler answered, not whether the command is enabled:
        // 500 gives false here and is still enabled.
        EXPECT_FALSE(ui.DoUpdate(&frame));
        EXPECT_EQ(ui.enabled(), enabled) << id;
        EXPECT_EQ(frame.HasCommandHandler(id), enabled) << id;
    }
    // An update handler decides even for a command nobody runs.
    frame.updates(502, [](CCmdUI* ui) { ui->Enable(TRUE); });
    CCmdUI ui(502);
    ui.DoUpdate(&frame);
    EXPECT_TRUE(ui.enabled());
}

TEST_F(CommandRoute, ADisabledCommandIsNotRunFromAMenuOrKey)
{
    bool open = false;
    frame.handles(600);
    // Captures open by reference, so flipping the variable changes the answer on the next command
    // without mapping anything again.
    frame.updates(600, [&](CCmdUI* ui) { ui->Enable(open); });
    EXPECT_EQ(run(600), Log{});
    EXPECT_TRUE(frame.OnCommand(600, 0)); // refused counts as handled
    open = true;
    EXPECT_EQ(run(600), (Log{"frame:600"}));
    // The handler-existence query never runs a handler.
    log.clear();
    EXPECT_TRUE(frame.HasCommandHandler(600));
    EXPECT_TRUE(log.empty());
}

TEST_F(CommandRoute, AFrameCanSwallowEveryCommand)
{
    view.handles(700);
    frame.handles(701);
    frame.swallowAll = true;
    EXPECT_EQ(run(700), Log{});
    EXPECT_EQ(run(701), Log{});
    EXPECT_TRUE(frame.OnCommand(700, 0));
}

TEST_F(CommandRoute, ControlNotificationsGoToTheirOwnHandlers)
{
    view.notifies(EN_CHANGE, 1001);
    view.handles(1002); // a button click is a plain command of the control's id
    view.updates(1002, [](CCmdUI* ui) { ui->Enable(FALSE); });
    int control = 0;
    // Any non-zero lParam marks a control as the sender; the address of a local variable serves
    // for that.
    const auto ctrl = LPARAM(&control);
    log.clear();
    frame.OnCommand(MAKEWPARAM(1001, EN_CHANGE), ctrl);
    // Same control, different code: notifications are matched on code and id together, so this one
    // leaves no log entry.
    frame.OnCommand(MAKEWPARAM(1001, CBN_SELCHANGE), ctrl);
    frame.OnCommand(MAKEWPARAM(1002, BN_CLICKED), ctrl); // controls are not asked for their update state
    EXPECT_EQ(log, (Log{"view!768/1001", "view:1002"}));
}

TEST_F(CommandRoute, ARouteThatLoopsEnds)
{
    view.SetNextCmdTarget(&frame); // wrong wiring: the view hands back to the frame
    frame.handles(800);
    EXPECT_EQ(run(800), (Log{"frame:800"}));
    // Nobody handles 801, so the search comes back round to the frame and has to stop there and
    // report FALSE, not recurse forever.
    EXPECT_FALSE(frame.OnCmdMsg(801, CN_COMMAND, nullptr, nullptr));
    CCmdUI ui(801);
    ui.DoUpdate(&frame);
    EXPECT_FALSE(ui.enabled());
}
