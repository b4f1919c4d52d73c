/*
 * Implements the parts of the shared inspector rows that need dialogs or the group manager.
 * LoadGroups fills the row engine from the selected groups of one class, and ApplyGroups sends the
 * edited fields back to the selected groups of that class through ApplyScratch. Between the two,
 * row setters work on the engine's scratch group, while the members and design buttons go past it
 * to the real groups.
 */
#include "dialogs/design/DesignGroupRows.h"

#include "BVUser/Controller.h"
#include "QMTData/DesignGroupIterator.h"
#include "QMTData/GroupManager.h"
#include "QMTData/Project.h"
#include "QMTData/gui/ShapeTreeDlg.h"
#include "dialogs/entry/DesignEntries.h"
#include "dialogs/framework/BVHelpPane.h"
#include "dialogs/framework/DialogController.h"
#include "dialogs/framework/GroupChange.h"
#include "toolkit/core/MessageBox.h"

#include <QApplication>

namespace DesignRows {

bool Refuse(const char* text)
{
    AfxMessageBox(QString::fromLatin1(text), MB_ICONINFORMATION);
    return false;
}

bool HasCombinations(int kind)
{
    if (theProject.designLoadCases(kind) > 0)
        return true;
    return Refuse(kind == 1 ? NeedsLrfd : NeedsAsd);
}

QString MembersText(const CDesignGroup& g)
{
    const int n = g.members();
    if (n < 1)
        return QStringLiteral("None?!");
    QString text = QString::asprintf("%d: ", n);
    int written = 0;
    // The length is tested before a name is added, so the last name may run past 20 characters.
    // Members B1 to B4 give "4: B1,B2,B3...". A null member is skipped but not counted in written,
    // so in a group of several it also brings the dots.
    for (int i = 1; i <= n && written < 3 && text.size() <= 20; ++i) {
        const CMember* m = g.member(i);
        if (!m)
            continue;
        if (written > 0)
            text += QLatin1Char(',');
        text += m->name();
        ++written;
    }
    if (n > 1 && written < n)
        text += QStringLiteral("...");
    return text;
}

QString DesignSelectionText(const CDesignGroup& g)
{
    return g.list(12, 0, 0, 0, 0);
}

QString ShapeCategoryText(const CParameters& p)
{
    if (!p.designAsCategory().isEmpty())
        return p.designAsCategory();
    if (p.searchParametricShapes())
        return QStringLiteral("Parametric");
    return QString::fromLatin1(VARIES_TEXT);
}

int ChooseShapeCategory(CParameters& p, int materialSet)
{
    ShapeDB::CShapeTreeDlg dialog(p.designAsCategory(), p.supportedPropertySets(), 1, materialSet);
    const int result = int(dialog.DoModal());
    // Cancel answers IDCANCEL, which is 2, the same as the empty choice below, so a caller needs
    // only to look for 1.
    if (result != IDOK)
        return result;
    if (dialog.GetShapeCategoryHierarchy().isEmpty())
        return 2;
    p.designAsCategory(dialog.GetShapeCategoryHierarchy(), dialog.GetPropertySet());
    return IDOK;
}

int DesignSelectedGroup(CDesignGroup&)
{
    // The design goes through the controller (the model changes there, if at all); the scratch
    // takes nothing, and the grid reloads on the change the design makes.
    DesignGroupDialog(QApplication::activeWindow(), edEditSelected, false, false);
    return 2;
}

int EditGroupMembers()
{
    // Only the first selected group in manager order is edited, and the dialog gets the group
    // itself, not the scratch.
    for (int i = 1; i <= theGroupManager.groups(false); ++i) {
        CDesignGroup* g = theGroupManager.group(i, false);
        if (g && g->isSelected())
            return DesignGroupMembersDialog(QApplication::activeWindow(), *g) == 1 ? 1 : 2;
    }
    return 2;
}

bool HidesDesignSelection(const Rows& r)
{
    // With several groups this rule stays out, since Several covers that case.
    return r.count() <= 1 && !theController.designCasesHaveValidResults();
}

bool SquareSection(const Rows& r)
{
    const CProperty& section = r.scratch().property(1);
    return equal(section.depth(), section.width());
}

void LoadGroups(Rows& rows, ClassTest ofClass)
{
    rows.beginLoad();
    for (CDesignGroupIterator it(true); it; ++it)
        if (ofClass(*it))
            rows.add(**it);
    rows.endLoad();
}

bool ApplyGroups(Rows& rows, ClassTest ofClass, const std::function<void()>& moreFlags)
{
    // The targets are gathered first because ApplyScratch needs their number: two or more become
    // one undo step. An empty list makes it answer false without a change.
    std::vector<CDesignGroup*> targets;
    for (int i = 1; i <= theGroupManager.groups(false); ++i) {
        CDesignGroup* g = theGroupManager.group(i, false);
        // A group of another module keeps its own values, the shared ones (name, overstrength)
        // included.
        if (g && g->isSelected() && ofClass(g))
            targets.push_back(g);
    }
    return ApplyScratch(rows, targets, GroupLabel, moreFlags);
}

} // namespace DesignRows
