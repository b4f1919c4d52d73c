/*
 * Runs an address through a chain of tests in the constructor and hands it to the desktop only
 * when none of them stops it; the outcome stays in the object as a code and, on failure, a text.
 */
#include "QMTCore/gui/LaunchWebPage.h"

#include "toolkit/core/MessageBox.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

CLaunchWebPage::CLaunchWebPage(const QString& address, bool reportError)
{
    // StrictMode makes QUrl reject malformed input instead of repairing it.
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // A bare host name or a relative path has no scheme, so it stops here.
    if (address.trimmed().isEmpty() || !url.isValid() || scheme.isEmpty()) {
        m_error = LAUNCH_BAD_ADDRESS;
        m_text = QStringLiteral("'%1' is not a valid address.").arg(address);
    } else if (scheme != QLatin1String("http") && scheme != QLatin1String("https") && scheme != QLatin1String("file")
               && scheme != QLatin1String("mailto")) {
        m_error = LAUNCH_REFUSED;
        m_text = QStringLiteral("Addresses of the kind '%1:' are not opened.").arg(scheme);
    } else if ((scheme == QLatin1String("http") || scheme == QLatin1String("https")) && url.host().isEmpty()) {
        m_error = LAUNCH_BAD_ADDRESS;
        m_text = QStringLiteral("'%1' names no web site.").arg(address);
    } else if (scheme == QLatin1String("file") && !QFileInfo::exists(url.toLocalFile())) {
        m_error = LAUNCH_FILE_NOT_FOUND;
        m_text = QStringLiteral("The file '%1' does not exist.").arg(url.toLocalFile());
    } else if (!QDesktopServices::openUrl(url)) {
        // The open attempt is itself the last condition, so this branch means the desktop reported
        // failure.
        m_error = LAUNCH_NO_PROGRAM;
        m_text = QStringLiteral("No program could be started to open '%1'.").arg(address);
    } else {
        m_error = LAUNCH_OK;
    }
    if (reportError && !succeeded())
        AfxMessageBox(m_text, MB_OK | MB_ICONEXCLAMATION);
}
