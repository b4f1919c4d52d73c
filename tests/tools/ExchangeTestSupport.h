#pragma once
// What the tests of the exchange wizards share: a clipboard of their own (installed for its
// lifetime: the system's clipboard is shared by every test program on the display, which may
// change it at any moment), the bytes of the model and project, the active page of a wizard, and
// the screenshots saved when BREVANT_SCREENSHOT_DIR is set.
#include "QMTCore/obfstream.h"
#include "QMTData/Model.h"
#include "QMTData/Project.h"
#include "toolkit/DlgItems.h"
#include "toolkit/ListCtrl.h"
#include "toolkit/PropertySheet.h"
#include "tools/ClipboardExchange.h"

#include <QDir>
#include <QWidget>
#include <gtest/gtest.h>

namespace bvtest {

class ExchangeClipboardDouble : public CExchangeClipboard
{
public:
    ExchangeClipboardDouble() : m_previous(SetExchangeClipboard(this)) {}
    ~ExchangeClipboardDouble() override { SetExchangeClipboard(m_previous); }
    ExchangeClipboardDouble(const ExchangeClipboardDouble&) = delete;
    ExchangeClipboardDouble& operator=(const ExchangeClipboardDouble&) = delete;

    bool setText(const QString& text) override
    {
        m_text = text;
        return true;
    }
    bool text(QString& out) const override
    {
        out = m_text;
        return true;
    }
    const QString& text() const { return m_text; }

private:
    CExchangeClipboard* m_previous;
    QString m_text;
};

// The model and the project as the project file holds them.
inline QByteArray modelBytes()
{
    obfstream out;
    theModel.write(out);
    theProject.write(out);
    return out.data();
}

// The page a wizard shows.
inline CPropertyPage* activePage(QDialog& d)
{
    auto& sheet = static_cast<CPropertySheet&>(d);
    return sheet.GetPage(sheet.GetActiveIndex());
}

// The rows of the list control id under page, as tab-joined texts.
inline QStringList listRows(const QWidget* page, int id)
{
    auto* list = qobject_cast<CListCtrl*>(CDlgItems::find(page, id));
    QStringList out;
    if (!list)
        return out;
    for (int r = 0; r < list->GetItemCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < list->GetColumnCount(); ++c)
            cells << list->GetItemText(r, c);
        out << cells.join(QLatin1Char('\t'));
    }
    return out;
}

// Saves a picture of w as name in BREVANT_SCREENSHOT_DIR, when that is set.
inline void saveShot(QWidget& w, const char* name)
{
    const QString dir = qEnvironmentVariable("BREVANT_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        EXPECT_TRUE(w.grab().save(QDir(dir).filePath(QString::fromLatin1(name))));
}

} // namespace bvtest
