/*
 * Gives the preference pages their common tools for tracking changes, checking typed numbers and
 * reporting refusals. The parse functions only test and convert, while the read functions also
 * show a message and move the focus to the edit. For values with units, showUnitValue remembers
 * the text it displayed, and isAsShown compares against it so that an unedited value is not
 * converted back from rounded text.
 */
#include "dialogs/framework/IniPage.h"

#include "dialogs/framework/CheckTree.h"
#include "toolkit/PropertySheet.h"
#include "toolkit/core/MessageBox.h"

#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

TIniPage::TIniPage(UINT nIDTemplate, const QString& caption, const int* helpContext, const char* keywords)
    : CBVPropertyPage(nIDTemplate, caption, helpContext, keywords)
{
    // This assigns the flags outright, so a derived page must add its own, such as PSP_USEICONID,
    // after this constructor has run.
    m_psp.dwFlags = PSP_HASHELP | PSP_USECALLBACK;
}

void TIniPage::markModified()
{
    m_pageModified = true;
    SetModified(TRUE);
}

bool TIniPage::parseInt(const QString& text, int lo, int hi, int& value)
{
    bool ok = false;
    // Parsing as 64 bits lets the range test see the real number: 3000000000 is refused as too
    // large before the cast to int could change it. On failure value is left untouched.
    const qlonglong v = text.trimmed().toLongLong(&ok);
    if (!ok || v < lo || v > hi)
        return false;
    value = int(v);
    return true;
}

bool TIniPage::parseReal(const QString& text, double lo, double hi, double& value, bool loOpen)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    // NaN would pass each of the comparisons, so isfinite has to catch it. With loOpen and a lower
    // bound of 0, the text 0 is refused but 0.001 is accepted.
    if (!ok || !std::isfinite(v) || v > hi || v < lo || (loOpen && v <= lo))
        return false;
    value = v;
    return true;
}

void TIniPage::refuseInt(const QString& what, int lo, int hi)
{
    AfxMessageBox(QStringLiteral("%1 must be a whole number from %2 to %3.").arg(what).arg(lo).arg(hi),
                  MB_ICONEXCLAMATION);
}

void TIniPage::refuseReal(const QString& what, double lo, double hi, bool loOpen)
{
    const QString text = loOpen ? QStringLiteral("%1 must be a number above %2 and at most %3.")
                                : QStringLiteral("%1 must be a number from %2 to %3.");
    AfxMessageBox(text.arg(what).arg(lo, 0, 'g', 6).arg(hi, 0, 'g', 6), MB_ICONEXCLAMATION);
}

bool TIniPage::readInt(int id, const QString& what, int lo, int hi, int& value)
{
    if (parseInt(GetDlgItemText(id), lo, hi, value))
        return true;
    refuseInt(what, lo, hi);
    if (QWidget* edit = GetDlgItem(id))
        edit->setFocus();
    return false;
}

void TIniPage::showUnitValue(int id, ETUnit kind, double value, bool withUnit)
{
    const QString text = Units::show(kind, value, withUnit);
    // The text is remembered per control id; showing a new value in the same control replaces it.
    m_shown.insert(id, text);
    SetDlgItemText(id, text);
}

bool TIniPage::isAsShown(int id) const
{
    const auto shown = m_shown.constFind(id);
    // A control never filled through showUnitValue counts as edited.
    return shown != m_shown.constEnd() && *shown == GetDlgItemText(id);
}

bool TIniPage::refuseAt(int id, const QString& message)
{
    AfxMessageBox(message, MB_ICONEXCLAMATION);
    if (QWidget* edit = GetDlgItem(id))
        edit->setFocus();
    return false;
}

bool TIniPage::readUnitValue(int id, ETUnit kind, double lo, double hi, const QString& message, double& value)
{
    // On entry value must hold the stored number. If the text is unedited and that number is in
    // range, it is kept with its full precision.
    if (isAsShown(id) && value >= lo && value <= hi)
        return true;
    ETUnitError error = ueNone;
    const double v = Units::parse(kind, GetDlgItemText(id), error, urPositive);
    // A value shown in other units comes back with rounding: the bounds allow for it.
    const double slack = 1e-9 * std::max(std::abs(lo), std::abs(hi));
    if (error != ueNone || v < lo - slack || v > hi + slack)
        return refuseAt(id, message);
    // With bounds 1 and 100 the slack is 0.0000001, so 100.00000005 is accepted and stored as
    // exactly 100.
    value = std::clamp(v, lo, hi);
    return true;
}

TCheckTreeCtrl* TIniPage::addCheckTree(const QString& caption, int id,
                                       std::function<bool(HTREEITEM, const QString&)> endEdit)
{
    // The layout is installed on the page itself, so the page must not have one yet. The page is
    // also the parent of the tree and deletes it.
    auto* top = new QVBoxLayout(this);
    top->addWidget(new QLabel(caption, this));
    auto* tree = new TCheckTreeCtrl(this);
    SetDlgCtrlID(tree, id);
    top->addWidget(tree, 1);
    tree->onChanged = [this](HTREEITEM) { markModified(); };
    tree->onEndLabelEdit = std::move(endEdit);
    return tree;
}

void TIniPage::showTreeStart(CTreeCtrl& tree)
{
    // Scrolls to the first child of the first root item; an empty tree or a root without children
    // is left as it is.
    if (HTREEITEM first = tree.GetRootItem(); first && tree.GetChildItem(first))
        tree.EnsureVisible(tree.GetChildItem(first));
}
