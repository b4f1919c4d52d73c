#pragma once
// The base of the Preferences pages: a page of the dialogs library with the page-modified flag
// the pages keep beside the sheet's (set with the sheet's Apply button when a control that
// matters changes, cleared once the page has applied), and the number checks the pages share:
// a value that is not a number or lies outside its setting's range is refused with a message
// that gives the range, and the edit shows the stored value again.
#include "QMTCore/Units.h"
#include "dialogs/framework/BVPropertyPage.h"
#include "toolkit/TreeCtrl.h"

#include <QHash>
#include <functional>

class TCheckTreeCtrl;

class TIniPage : public CBVPropertyPage
{
    Q_OBJECT

public:
    TIniPage(UINT nIDTemplate, const QString& caption, const int* helpContext, const char* keywords);

    bool isPageModified() const { return m_pageModified; }
    // A control that matters changed: the page applies on OK and Apply.
    void markModified();

    // The whole number of a text within lo..hi; false (and value untouched) when it is none.
    static bool parseInt(const QString& text, int lo, int hi, int& value);
    // The same for a real number (lo < value <= hi when loOpen).
    static bool parseReal(const QString& text, double lo, double hi, double& value, bool loOpen = false);
    // "<what> must be a whole number from <lo> to <hi>." (exclamation icon).
    static void refuseInt(const QString& what, int lo, int hi);
    static void refuseReal(const QString& what, double lo, double hi, bool loOpen = false);

protected:
    // The whole number of edit id within lo..hi; otherwise the refusal, the focus on the edit and
    // false.
    bool readInt(int id, const QString& what, int lo, int hi, int& value);
    // Design values: edit id shows a value of a unit kind in the user's units (with its unit when
    // withUnit), and reads it back as a value from lo to hi (internal units, both bounds
    // included). A text left as it was shown keeps the stored value exactly (no rounding through
    // the display units). A refusal shows message (exclamation icon), puts the focus on the edit
    // and answers false; value is then untouched.
    void showUnitValue(int id, ETUnit kind, double value, bool withUnit = true);
    bool readUnitValue(int id, ETUnit kind, double lo, double hi, const QString& message, double& value);
    // Whether edit id still holds the text showUnitValue put there.
    bool isAsShown(int id) const;
    // Refuses with message (exclamation icon) and puts the focus on edit id; answers false.
    bool refuseAt(int id, const QString& message);

    // The page's check tree (control id) under a caption line: a changed item marks the page
    // modified; an edited label goes to endEdit, which answers whether the text was stored.
    TCheckTreeCtrl* addCheckTree(const QString& caption, int id,
                                 std::function<bool(HTREEITEM, const QString&)> endEdit);
    // Scrolls the first top item's first child into view.
    static void showTreeStart(CTreeCtrl& tree);

    bool m_pageModified = false;

private:
    QHash<int, QString> m_shown;
};
