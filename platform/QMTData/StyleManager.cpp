#include "QMTData/StyleManager.h"

#include "QMTCore/DataFiles.h"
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
#include <QSaveFile>

// The style file: a JSON object
//   { "format": "Brevant report styles", "version": 1, "styles": [ style, ... ] }
// A style: { "name", "type", "nodes", "elements": [4], "sides", "nodalLoads", "elementLoads": [2],
//   "designGroups", "parts": [ part, ... ] }.
// A part: { "kind" (ETReportPart), "code", "name" } and, for a table, "fields" (the columns'
// ETField in order), "sortColumn", "ascending", "memberOffsets", "cableOffsets", "option"; for a
// design block "designKind".

namespace {

const QString kFormat = QStringLiteral("Brevant report styles");
constexpr int kVersion = 1;
const QString kFileName = QStringLiteral("ReportStyles.bvstyles");

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString checkName(const QString& name)
{
    if (name.trimmed().isEmpty())
        return QStringLiteral("Please enter a name for this style.");
    if (name.size() > CStyleManager::kMaxNameLength)
        return QStringLiteral("A style name can have at most %1 characters.").arg(CStyleManager::kMaxNameLength);
    return {};
}

QJsonObject partToJson(const CReportObject& part)
{
    QJsonObject o;
    o[QStringLiteral("kind")] = int(part.part());
    o[QStringLiteral("code")] = part.code();
    o[QStringLiteral("name")] = part.name();
    if (const auto* table = dynamic_cast<const CReportTable*>(&part)) {
        QJsonArray fields;
        for (int c = 1; c <= table->columns(); ++c)
            fields.append(table->column(c).field);
        o[QStringLiteral("fields")] = fields;
        o[QStringLiteral("sortColumn")] = table->firstSortColumn();
        o[QStringLiteral("ascending")] = table->sortAscending();
        o[QStringLiteral("memberOffsets")] = table->memberOffsets();
        o[QStringLiteral("cableOffsets")] = table->cableOffsets();
        o[QStringLiteral("option")] = table->option();
    } else if (const auto* design = dynamic_cast<const CReportDesign*>(&part)) {
        o[QStringLiteral("designKind")] = design->designKind();
    }
    return o;
}

QJsonObject styleToJson(const CReport& r)
{
    QJsonObject o;
    o[QStringLiteral("name")] = r.name();
    o[QStringLiteral("type")] = r.reportType();
    o[QStringLiteral("nodes")] = r.nodeOption();
    QJsonArray elements;
    for (int k = 0; k < 4; ++k)
        elements.append(r.elementOption(k));
    o[QStringLiteral("elements")] = elements;
    o[QStringLiteral("sides")] = r.sideOption();
    o[QStringLiteral("nodalLoads")] = r.nodalLoadOption();
    o[QStringLiteral("elementLoads")] = QJsonArray{r.elementLoadOption(1), r.elementLoadOption(2)};
    o[QStringLiteral("designGroups")] = r.designGroupOption();
    QJsonArray parts;
    for (int i = 0; i < r.objects(); ++i)
        parts.append(partToJson(*r.object(i)));
    o[QStringLiteral("parts")] = parts;
    return o;
}

// An integer member within [low, high]; false when missing or of another kind.
bool intIn(const QJsonObject& o, const QString& key, int low, int high, int& value)
{
    const QJsonValue v = o.value(key);
    if (!v.isDouble())
        return false;
    const double d = v.toDouble();
    if (d != double(qint64(d)) || d < low || d > high)
        return false;
    value = int(d);
    return true;
}

std::unique_ptr<CReportObject> partFromJson(const QJsonObject& o, QString& why)
{
    int kind = 0, code = 0;
    if (!intIn(o, QStringLiteral("kind"), rpTable, rpPageSet, kind)) {
        why = QStringLiteral("a report part of an unknown kind");
        return nullptr;
    }
    const QString name = o.value(QStringLiteral("name")).toString();
    switch (kind) {
    case rpTable: {
        if (!intIn(o, QStringLiteral("code"), 0, tbTableCount - 1, code)) {
            why = QStringLiteral("a table code that is not one of the program's tables");
            return nullptr;
        }
        auto table = std::make_unique<CReportTable>(code, name);
        const QJsonValue fields = o.value(QStringLiteral("fields"));
        if (fields.isArray()) {
            table->removeAllColumns();
            for (const QJsonValue& f : fields.toArray()) {
                const int field = f.toInt(-1);
                if (!f.isDouble() || FieldHeading(field).isEmpty()) {
                    why = QStringLiteral("a table column that is not one of the program's fields");
                    return nullptr;
                }
                table->addColumn(field);
            }
        }
        int value = 0;
        if (intIn(o, QStringLiteral("memberOffsets"), 0, 1000, value))
            table->memberOffsets(value);
        if (intIn(o, QStringLiteral("cableOffsets"), 0, 1000, value))
            table->cableOffsets(value);
        if (intIn(o, QStringLiteral("option"), 0, 1000, value))
            table->setOption(value);
        if (intIn(o, QStringLiteral("sortColumn"), 1, table->columns(), value)) {
            table->setFirstSortColumn(value);
            if (!o.value(QStringLiteral("ascending")).toBool(true))
                table->setFirstSortColumn(value); // the second call turns the order around
        }
        return table;
    }
    case rpSummary:
        if (!intIn(o, QStringLiteral("code"), 0, smSummaryCount - 1, code)) {
            why = QStringLiteral("a summary code that is not one of the program's summaries");
            return nullptr;
        }
        return std::make_unique<CReportSummary>(code, name);
    case rpDesign: {
        int designKind = 0;
        intIn(o, QStringLiteral("code"), 0, 1 << 30, code);
        intIn(o, QStringLiteral("designKind"), 0, 1000, designKind);
        return std::make_unique<CReportDesign>(code, name, designKind);
    }
    default:
        intIn(o, QStringLiteral("code"), 0, 1 << 30, code);
        return std::make_unique<CReportPageSet>(code, name);
    }
}

std::unique_ptr<CReport> styleFromJson(const QJsonObject& o, QString& why)
{
    const QString name = o.value(QStringLiteral("name")).toString();
    if (!checkName(name).isEmpty()) {
        why = QStringLiteral("a style without a usable name");
        return nullptr;
    }
    int type = 1;
    intIn(o, QStringLiteral("type"), 0, 1, type);
    auto r = std::make_unique<CReport>(name, type);
    int v = 0;
    if (intIn(o, QStringLiteral("nodes"), 0, 1, v))
        r->setNodeOption(v);
    const QJsonArray elements = o.value(QStringLiteral("elements")).toArray();
    for (int k = 0; k < 4 && k < elements.size(); ++k)
        r->setElementOption(k, elements.at(k).toInt());
    if (intIn(o, QStringLiteral("sides"), 0, 1, v))
        r->setSideOption(v);
    if (intIn(o, QStringLiteral("nodalLoads"), 0, 1, v))
        r->setNodalLoadOption(v);
    const QJsonArray elementLoads = o.value(QStringLiteral("elementLoads")).toArray();
    for (int k = 0; k < 2 && k < elementLoads.size(); ++k)
        r->setElementLoadOption(k + 1, elementLoads.at(k).toInt());
    if (intIn(o, QStringLiteral("designGroups"), 0, 1, v))
        r->setDesignGroupOption(v);
    const QJsonValue parts = o.value(QStringLiteral("parts"));
    if (!parts.isArray()) {
        why = QStringLiteral("a style without its list of report parts");
        return nullptr;
    }
    for (const QJsonValue& p : parts.toArray()) {
        if (!p.isObject()) {
            why = QStringLiteral("a report part that is not a part");
            return nullptr;
        }
        auto part = partFromJson(p.toObject(), why);
        if (!part)
            return nullptr;
        r->addObject(std::move(part));
    }
    return r;
}

} // namespace

QString CStyleManager::getStyleFile(bool fullPath) const
{
    QString path = m_path;
    if (path.isEmpty()) {
        const QString folder = QMTUserDataFolder();
        path = folder.isEmpty() ? kFileName : QDir(folder).filePath(kFileName);
    }
    return fullPath ? QDir::toNativeSeparators(path) : QFileInfo(path).fileName();
}

CReport* CStyleManager::customStyle(int index) const
{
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
    if (!report)
        return QStringLiteral("There is no report to save as a style.");
    if (QString why = checkName(report->name()); !why.isEmpty())
        return why;
    if (findCustomStyle(report->name()))
        return QStringLiteral("A style named \"%1\" already exists.").arg(report->name());
    report->setReportType(1); // a style is never a run's temporary report
    m_styles.push_back(std::move(report));
    m_dirty = true;
    return {};
}

QString CStyleManager::modifyCustomStyle(const CReport& report)
{
    CReport* style = findCustomStyle(report.name());
    if (!style)
        return QStringLiteral("There is no style named \"%1\".").arg(report.name());
    if (style != &report) {
        *style = report;
        style->setReportType(1);
    }
    m_dirty = true;
    return {};
}

QString CStyleManager::removeCustomStyle(const CReport* style, int mode, std::unique_ptr<CReport>* taken)
{
    for (auto it = m_styles.begin(); it != m_styles.end(); ++it)
        if (it->get() == style) {
            std::unique_ptr<CReport> removed = std::move(*it);
            m_styles.erase(it);
            if (mode != 2 && taken)
                *taken = std::move(removed);
            m_dirty = true;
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
    if (newName == style->name())
        return {};
    if (CReport* other = findCustomStyle(newName); other && other != style)
        return QStringLiteral("A style named \"%1\" already exists.").arg(newName);
    style->setName(newName);
    m_dirty = true;
    return {};
}

QByteArray CStyleManager::toBytes() const
{
    QJsonArray styles;
    for (const auto& s : m_styles)
        styles.append(styleToJson(*s));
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
    if (root.value(QStringLiteral("version")).toInt() > kVersion)
        return fail(QStringLiteral("it was written by a newer version of the program"));
    const QJsonValue list = root.value(QStringLiteral("styles"));
    if (!list.isArray())
        return fail(QStringLiteral("it holds no list of styles"));
    std::vector<std::unique_ptr<CReport>> read;
    for (const QJsonValue& v : list.toArray()) {
        QString why;
        auto style = v.isObject() ? styleFromJson(v.toObject(), why) : nullptr;
        if (!style)
            return fail(why.isEmpty() ? QStringLiteral("a style is not a style") : why);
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
    QSaveFile file(path);
    const QByteArray bytes = toBytes();
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return QStringLiteral("Unable to save the report styles to %1: %2").arg(path, file.errorString());
    m_dirty = false;
    return {};
}

QString CStyleManager::restoreFromFile()
{
    const QString path = getStyleFile(true);
    if (!QFileInfo::exists(path)) {
        m_styles.clear();
        m_dirty = false;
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
    m_styles = std::move(styles);
    m_dirty = false;
    return {};
}

CStyleManager& theStyleManager()
{
    static CStyleManager manager;
    return manager;
}
