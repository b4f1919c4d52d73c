/*
 * Looks up the Help menu's addresses in the machine settings and opens the chosen page: the page
 * gives a setting name, the name gives an address, and a non-empty address goes to CLaunchWebPage.
 */
#include "QMTCore/gui/WebPages.h"

#include "QMTCore/gui/LaunchWebPage.h"
#include "toolkit/core/MessageBox.h"
#include "toolkit/core/SettingsStore.h"

namespace {
// These strings are keys in the settings store; renaming one would leave an address stored under
// the old name unread.
QString settingName(ETWebPage page)
{
    switch (page) {
    case ETWebPage::Product:
        return QStringLiteral("Product");
    case ETWebPage::Faq:
        return QStringLiteral("FAQ");
    case ETWebPage::TechnicalSupport:
        return QStringLiteral("TechnicalSupport");
    case ETWebPage::TrainingVideos:
        return QStringLiteral("TrainingVideos");
    case ETWebPage::Download:
        return QStringLiteral("Download");
    }
    return {};
}

QString webSetting(const QString& name)
{
    // Trimming makes a setting that holds only blanks count as not set.
    return CSettingsStore::value(ETSettingsScope::Machine,
                                 CSettingsStore::productKey() + QStringLiteral("/WebPages/") + name)
        .toString()
        .trimmed();
}
} // namespace

QString WebPageAddress(ETWebPage page)
{
    return webSetting(settingName(page));
}

QString SupportMailAddress()
{
    return webSetting(QStringLiteral("SupportMail"));
}

bool OpenWebPage(ETWebPage page)
{
    const QString address = WebPageAddress(page);
    if (address.isEmpty()) {
        AfxMessageBox(QStringLiteral("No web address is set for this item in this installation of Brevant."),
                      MB_OK | MB_ICONINFORMATION);
        return false;
    }
    return CLaunchWebPage(address, true).succeeded();
}
