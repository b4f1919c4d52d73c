/*
 * Keeps the user's saved report styles in memory and moves them to and from a JSON style file.
 * Adding, replacing, removing and renaming work on one list and keep its names unique without
 * regard to case. A successful change marks the list dirty and raises the revision, but nothing
 * reaches the disk until saveStyles runs. Loading parses the whole file into a separate list and
 * puts it in place only when every style in it is usable.
 */
#include "QMTData/StyleManager.h"

#include "QMTCore/DataFiles.h"
#include "QMTCore/SafeFileDevice.h"
#include "QMTData/ReportDesign.h"
#include "QMTData/ReportPageSet.h"
#include "QMTData/ReportSummary.h"
#include "QMTData/ReportTable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

// The style file: a JSON object
//   { "format": "Brevant report styles", "version": 1, "styles": [ style, ... ] }
// A style is a report definition as CReport::toJson writes it, with a name.

namespace {

const QString kFormat = QStringLiteral("Brevant report styles");
constexpr int kVersion = 1;
const QString kFileName = QStringLiteral("ReportStyles.bvstyles");

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Returns the reason a name is refused, or an empty text when it is accepted. Blanks alone count
// as no name, but the length is taken untrimmed, so 49 letters and a trailing space make 50
// characters and are refused.
QString checkName(const QString& name)
{
    if (name.trimmed().isEmpty())
        return QStringLiteral("Please enter a name for this style.");
    if (name.size() > CStyleManager::kMaxNameLength)
        return QStringLiteral("A style name can have at most %1 characters.").arg(CStyleManager::kMaxNameLength);
    return {};
}

std::unique_ptr<CReport> styleFromJson(const QJsonObject& o, QString& why)
{
    // The name is checked before the rest is parsed, so a style from a file meets the same rule as
    // one the user names.
    if (!checkName(o.value(QStringLiteral("name")).toString()).isEmpty()) {
        why = QStringLiteral("a style without a usable name");
        return nullptr;
    }
    auto style = CReport::fromJson(o, why);
    // Only a type above 1 is brought down to 1; lower values stay as the file has them, whereas
    // addCustomStyle sets 1 outright.
    if (style && style->reportType() > 1)
        style->setReportType(1);
    return style;
}

} // namespace

QString CStyleManager::getStyleFile(bool fullPath) const
{
    QString path = m_path;
    if (path.isEmpty()) {
        const QString folder = QMTUserDataFolder();
        // Without a user data folder the bare file name is used, which then resolves against the
        // working directory.
        path = folder.isEmpty() ? kFileName : QDir(folder).filePath(kFileName);
    }
    return fullPath ? QDir::toNativeSeparators(path) : QFileInfo(path).fileName();
}

CReport* CStyleManager::customStyle(int index) const
{
    // Index 1 is element 0. Testing the range first keeps the conversion to an unsigned index from
    // wrapping for index 0.
    return index >= 1 && index <= customStyles() ? m_styles[std::size_t(index - 1)].get() : nullptr;
}

CReport* CStyleManager::findCustomStyle(const QString& name) const
{
    for (const auto& s : m_styles)
        if (sameName(s->name(), name))
            return s.get();
    return nullptr;
}

QString CStyleManager::addCustomStyle(std::unique_ptr<CReport> report)
{
    // The report is taken by value, so one that is refused here or below is destroyed on return.
    if (!report)
        return QStringLiteral("There is no report to save as a style.");
    if (QString why = checkName(report->name()); !why.isEmpty())
        return why;
    if (findCustomStyle(report->name()))
        return QStringLiteral("A style named \"%1\" already exists.").arg(report->name());
    report->setReportType(1); // a style is never a run's temporary report
    m_styles.push_back(std::move(report));
    m_dirty = true;
    ++m_revision;
    return {};
}

QString CStyleManager::modifyCustomStyle(const CReport& report)
{
    CReport* style = findCustomStyle(report.name());
    if (!style)
        return QStringLiteral("There is no style named \"%1\".").arg(report.name());
    // A caller may have edited the style in place through the pointer from findCustomStyle and
    // pass that same object. There is nothing to copy then, but the change still has to be
    // counted.
    if (style != &report) {
        *style = report;
        // The assignment may have brought another report type with it, so the type is set again as
        // in addCustomStyle.
        style->setReportType(1);
    }
    m_dirty = true;
    ++m_revision;
    return {};
}

QString CStyleManager::removeCustomStyle(const CReport* style, int mode, std::unique_ptr<CReport>* taken)
{
    // The style is matched by its address; a copy with the same name is not found.
    for (auto it = m_styles.begin(); it != m_styles.end(); ++it)
        if (it->get() == style) {
            // Ownership leaves the list before the erase. With mode 2, or without taken, removed
            // still holds the style and deletes it at the end of this block.
            std::unique_ptr<CReport> removed = std::move(*it);
            m_styles.erase(it);
            if (mode != 2 && taken)
                *taken = std::move(removed);
            m_dirty = true;
            ++m_revision;
            ++m_revision;
            return {};
        }
    return QStringLiteral("The style is not one of the saved styles.");
}

QString CStyleManager::renameCustomStyle(const QString& oldName, const QString& newName)
{
    CReport* style = findCustomStyle(oldName);
    if (!style)
        return QStringLiteral("There is no style named \"%1\".").arg(oldName);
    if (QString why = checkName(newName); !why.isEmpty())
        return why;
    // An unchanged name succeeds without touching the dirty flag or the revision. This comparison
    // heeds case, so renaming "plan" to "Plan" goes on.
    if (newName == style->name())
        return {};
    // The lookup ignores case and may find the style itself, as with "plan" to "Plan"; only a
    // different style blocks the new name.
    if (CReport* other = findCustomStyle(newName); other && other != style)
        return QStringLiteral("A style named \"%1\" already exists.").arg(newName);
    style->setName(newName);
    m_dirty = true;
    ++m_revision;
    return {};
}

QByteArray CStyleManager::toBytes() const
{
    QJsonArray styles;
    for (const auto& s : m_styles)
        styles.append(s->toJson());
    QJsonObject root;
    root[QStringLiteral("format")] = kFormat;
    root[QStringLiteral("version")] = kVersion;
    root[QStringLiteral("styles")] = styles;
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

bool CStyleManager::fromBytes(const QByteArray& bytes, std::vector<std::unique_ptr<CReport>>& styles, QString* error)
{
    const auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    QJsonParseError parse{};
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &parse);
    if (parse.error != QJsonParseError::NoError || !doc.isObject())
        return fail(QStringLiteral("it is not a report style file"));
    const QJsonObject root = doc.object();
    if (root.value(QStringLiteral("format")).toString() != kFormat)
        return fail(QStringLiteral("it is not a report style file"));
    // A missing or non-numeric version reads as 0 and passes; with kVersion at 1, a 2 is refused.
    if (root.value(QStringLiteral("version")).toInt() > kVersion)
        return fail(QStringLiteral("it was written by a newer version of the program"));
    const QJsonValue list = root.value(QStringLiteral("styles"));
    if (!list.isArray())
        return fail(QStringLiteral("it holds no list of styles"));
    // Styles gather here first, so a failure at the third of five leaves the caller's list
    // untouched.
    std::vector<std::unique_ptr<CReport>> read;
    for (const QJsonValue& v : list.toArray()) {
        QString why;
        // An entry that is not a JSON object leaves why empty, which selects the general message
        // below.
        auto style = v.isObject() ? styleFromJson(v.toObject(), why) : nullptr;
        if (!style)
            return fail(why.isEmpty() ? QStringLiteral("a style is not a style") : why);
        // Lookups by name stop at the first match, so a second style of the same name could never
        // be reached.
        for (const auto& s : read)
            if (sameName(s->name(), style->name()))
                return fail(QStringLiteral("two styles are named \"%1\"").arg(style->name()));
        read.push_back(std::move(style));
    }
    styles = std::move(read);
    return true;
}

QString CStyleManager::saveStyles()
{
    const QString path = getStyleFile(true);
    if (const QString why = CSafeFileDevice::writeWhole(path, toBytes()); !why.isEmpty())
        return QStringLiteral("Unable to save the report styles to %1: %2").arg(path, why);
    // Cleared only after the write succeeded, so a failed save leaves the styles marked as
    // unsaved.
    m_dirty = false;
    return {};
}

QString CStyleManager::restoreFromFile()
{
    const QString path = getStyleFile(true);
    // A missing file has to empty the list, while one that exists but will not open has to leave
    // it alone, hence the separate test before opening.
    if (!QFileInfo::exists(path)) {
        m_styles.clear();
        m_dirty = false;
        ++m_revision;
        return {};
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("Unable to read the report styles from %1: %2").arg(path, file.errorString());
    std::vector<std::unique_ptr<CReport>> styles;
    QString why;
    if (!fromBytes(file.readAll(), styles, &why))
        return QStringLiteral("The report style file %1 cannot be used: %2. The styles were not changed.")
            .arg(path, why);
    // The old styles are destroyed here, so pointers from earlier lookups must not be used any
    // more; the raised revision is the sign to look them up again.
    m_styles = std::move(styles);
    m_dirty = false;
    ++m_revision;
    return {};
}

CStyleManager& theStyleManager()
{
    // Built on the first call and empty at that point; restoreFromFile brings in the saved styles.
    static CStyleManager manager;
    return manager;
}
