#include "dialogs/framework/IniPage.h"

#include "dialogs/framework/CheckTree.h"
#include "toolkit/PropertySheet.h"
#include "toolkit/core/MessageBox.h"

#include <QLabel>
#include <QVBoxLayout>
#include <cmath>

TIniPage::TIniPage(UINT nIDTemplate, const QString& caption, const int* helpContext, const char* keywords)
    : CBVPropertyPage(nIDTemplate, caption, helpContext, keywords)
{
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

TCheckTreeCtrl* TIniPage::addCheckTree(const QString& caption, int id,
                                       std::function<bool(HTREEITEM, const QString&)> endEdit)
{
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
    if (HTREEITEM first = tree.GetRootItem(); first && tree.GetChildItem(first))
        tree.EnsureVisible(tree.GetChildItem(first));
}
