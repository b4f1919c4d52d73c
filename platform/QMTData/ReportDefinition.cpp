// The definition side of CReport: the object and case options, their names, and the report as a
// JSON object (for the style file and for the reports saved in the project file).
#include "QMTData/Report.h"

#include "QMTCore/ibfstream.h"
#include "QMTCore/obfstream.h"
#include "QMTData/LoadCase.h"
#include "QMTData/Project.h"
#include "QMTData/ReportDesign.h"
#include "QMTData/ReportPageSet.h"
#include "QMTData/ReportSummary.h"
#include "QMTData/ReportTable.h"
#include "QMTData/ResultCase.h"

#include <QJsonArray>
#include <QJsonDocument>

// A definition: { "name", "type", "nodes", "elements": [4], "sides", "nodalLoads",
//   "elementLoads": [2], "designGroups", "nodeFilter", "elementFilters": [4], "sideFilter",
//   "loadCaseOption", "loadCases": [names], "resultCaseOption", "resultCases": [names],
//   "parts": [ part, ... ] }.
// A part: { "kind" (ETReportPart), "code", "name" } and, for a table, "fields" (the columns'
// ETField in order), "headings" (each column's heading, "" for the field's own), "sorts" (0
// ascending, 1 descending), "decimals" (-1 the unit's), "sortColumn", "ascending",
// "memberOffsets", "cableOffsets", "option", "stresses" (mid-plane, top, bottom); for a design
// block "designKind". Every member but "parts" may be missing (a definition of an older program).

namespace {

// tableFromJson ignores a count above this rather than cutting it down: 1001 leaves the table with
// the offsets its constructor gave it.
constexpr int kMaxOffsets = 1000;

// The position of a name is the option's code. ObjectOptionName repeats the row count, 3, as its
// bound, so both must change together.
const char* const kObjectOptionNames[] = {"All Objects", "Selected Objects", "Named Objects"};

// ReportTypeName accepts codes 0 to 3 for these four rows, while CReport::fromJson takes only
// types 0 to 2 from a definition.
const char* const kReportTypeNames[] = {"Check or Analysis Report", "Custom Report", "Saved Report",
                                        "Custom Report Style"};
const char* const kDesignOptionNames[] = {"Full Details", "Summary Only", "Failures Only"};

// Indexed by the result case option, so the rows must stay in the order of the rco codes. The size
// rcoCount makes one name too many a compile error, but a missing name would only leave a null
// pointer at the end.
const char* const kResultCaseOptionNames[rcoCount] = {
    "All Result Cases",               // 0
    "Selected Result Cases",          // 1
    "First-Order Results",            // 2
    "Second-Order (P-Delta) Results", // 3
    "Envelope Results",               // 4
    "Nonlinear Results",              // 5
    "Response Spectrum Results",      // 6
    "Time Step Results",              // 7
    "Service Case Results",           // 8
    "Strength Design Case Results",   // 9
    "Deflection Design Case Results", // 10
};

// An integer member within [low, high]; false when missing or of another kind.
bool intIn(const QJsonObject& o, const QString& key, int low, int high, int& value)
{
    const QJsonValue v = o.value(key);
    if (!v.isDouble())
        return false;
    // JSON numbers are doubles, so a whole value is recognised by surviving the trip through
    // qint64: 2.0 passes, 2.5 does not. On every failing path the caller's variable stays
    // untouched, which lets callers preset a default and ignore the result.
    const double d = v.toDouble();
    if (d != double(qint64(d)) || d < low || d > high)
        return false;
    value = int(d);
    return true;
}

QJsonArray texts(const QStringList& list)
{
    QJsonArray a;
    for (const QString& t : list)
        a.append(t);
    return a;
}

// Entries that are not strings are skipped, and a value that is missing or not an array gives an
// empty list, so a damaged name list never fails the whole report.
QStringList textsOf(const QJsonValue& v)
{
    QStringList list;
    for (const QJsonValue& t : v.toArray())
        if (t.isString())
            list << t.toString();
    return list;
}

// Writes the three members common to all parts, then those of a table or a design block, told
// apart by their class. Summaries and page sets have nothing more to save. tableFromJson and
// partFromJson read the same keys back, so a key added here needs its counterpart there.
QJsonObject partToJson(const CReportObject& part)
{
    QJsonObject o;
    o[QStringLiteral("kind")] = int(part.part());
    o[QStringLiteral("code")] = part.code();
    o[QStringLiteral("name")] = part.name();
    if (const auto* table = dynamic_cast<const CReportTable*>(&part)) {
        // Four parallel arrays: entry i of each belongs to the same column, and tableFromJson
        // pairs them by that index. Each must therefore get exactly one entry per column, which is
        // why a column without a custom heading still appends an empty text.
        QJsonArray fields, headings, sorts, decimals;
        for (int c = 1; c <= table->columns(); ++c) {
            const CTableColumn& col = table->column(c);
            fields.append(col.field);
            headings.append(col.hasCustomHeading() ? col.heading1 : QString());
            sorts.append(col.sort);
            decimals.append(col.decimals);
        }
        o[QStringLiteral("fields")] = fields;
        o[QStringLiteral("headings")] = headings;
        o[QStringLiteral("sorts")] = sorts;
        o[QStringLiteral("decimals")] = decimals;
        o[QStringLiteral("sortColumn")] = table->firstSortColumn();
        o[QStringLiteral("ascending")] = table->sortAscending();
        o[QStringLiteral("memberOffsets")] = table->memberOffsets();
        o[QStringLiteral("cableOffsets")] = table->cableOffsets();
        o[QStringLiteral("option")] = table->option();
        o[QStringLiteral("stresses")] =
            QJsonArray{table->planarStress(0), table->planarStress(1), table->planarStress(2)};
    } else if (const auto* design = dynamic_cast<const CReportDesign*>(&part)) {
        o[QStringLiteral("designKind")] = design->designKind();
        o[QStringLiteral("option")] = design->option();
        o[QStringLiteral("echoInput")] = design->showParameters();
    }
    return o;
}

// Builds a table from its definition, or returns null with the reason in why. An unknown field or
// decimals out of range refuse the table, while other missing or unusable settings keep the values
// the constructor gave.
std::unique_ptr<CReportObject> tableFromJson(const QJsonObject& o, int code, const QString& name, QString& why)
{
    auto table = std::make_unique<CReportTable>(code, name);
    const QJsonValue fields = o.value(QStringLiteral("fields"));
    if (fields.isArray()) {
        const QJsonArray headings = o.value(QStringLiteral("headings")).toArray();
        const QJsonArray sorts = o.value(QStringLiteral("sorts")).toArray();
        const QJsonArray decimals = o.value(QStringLiteral("decimals")).toArray();
        // The saved columns replace those the new table may have started with. Without "fields"
        // this branch is skipped and the constructor's columns stay.
        table->removeAllColumns();
        const QJsonArray list = fields.toArray();
        for (qsizetype i = 0; i < list.size(); ++i) {
            const QJsonValue f = list.at(i);
            // The default -1 stands for a number that is no whole int. The isDouble test is still
            // needed to refuse other kinds of value, and FieldHeading is empty for codes outside
            // ETField.
            const int field = f.toInt(-1);
            if (!f.isDouble() || FieldHeading(field).isEmpty()) {
                why = QStringLiteral("a table column that is not one of the program's fields");
                return nullptr;
            }
            table->addColumn(field);
            // Columns count from 1, so columns() is the number of the one just added.
            CTableColumn& col = table->column(table->columns());
            // The companion arrays may be shorter than "fields": QJsonArray::at gives an undefined
            // value past the end, which turns into no custom heading, ascending order and decimals
            // of -1.
            if (const QString heading = headings.at(i).toString(); !heading.isEmpty())
                col.heading1 = heading.left(49);
            col.sort = sorts.at(i).toInt(0) == 1 ? 1 : 0;
            const int d = decimals.at(i).toInt(-1);
            if (d < -1 || d > 7) {
                why = QStringLiteral("a table column with decimals outside -1 to 7");
                return nullptr;
            }
            col.decimals = d;
        }
    }
    int value = 0;
    if (intIn(o, QStringLiteral("memberOffsets"), 0, kMaxOffsets, value))
        table->memberOffsets(value);
    if (intIn(o, QStringLiteral("cableOffsets"), 0, kMaxOffsets, value))
        table->cableOffsets(value);
    if (intIn(o, QStringLiteral("option"), 0, 1000, value))
        table->setOption(value);
    const QJsonArray stresses = o.value(QStringLiteral("stresses")).toArray();
    for (int s = 0; s < 3 && s < stresses.size(); ++s)
        table->setPlanarStress(s, stresses.at(s).toBool());
    // Must follow the loop that adds the columns, as the number is checked against their count.
    // For a table without columns the range is 1 to 0, which admits nothing, so column(value) is
    // never asked for a column that does not exist.
    if (intIn(o, QStringLiteral("sortColumn"), 1, table->columns(), value)) {
        const bool ascending = o.value(QStringLiteral("ascending")).toBool(true);
        table->column(value).sort = ascending ? 0 : 1;
        table->setFirstSortColumn(value);
        if (table->sortAscending() != ascending)
            table->setFirstSortColumn(value); // a second call turns the order around
    }
    return table;
}

// Makes the part that "kind" asks for, or returns null with the reason in why. Tables and
// summaries need a code within their catalogue; design blocks and page sets accept a missing or
// unusable code and then keep 0.
std::unique_ptr<CReportObject> partFromJson(const QJsonObject& o, QString& why)
{
    int kind = 0, code = 0;
    if (!intIn(o, QStringLiteral("kind"), rpTable, rpPageSet, kind)) {
        why = QStringLiteral("a report part of an unknown kind");
        return nullptr;
    }
    const QString name = o.value(QStringLiteral("name")).toString();
    switch (kind) {
    case rpTable:
        if (!intIn(o, QStringLiteral("code"), 0, tbTableCount - 1, code)) {
            why = QStringLiteral("a table code that is not one of the program's tables");
            return nullptr;
        }
        return tableFromJson(o, code, name, why);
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
        auto design = std::make_unique<CReportDesign>(code, name, designKind);
        // The range 0 to 2 matches the rows of kDesignOptionNames. Any other value leaves the
        // option the new block already has.
        int option = 0;
        if (intIn(o, QStringLiteral("option"), 0, 2, option))
            design->setOption(option);
        design->setShowParameters(o.value(QStringLiteral("echoInput")).toBool(false));
        return design;
    }
    // Only rpPageSet arrives here, since intIn has already limited the kind to rpTable through
    // rpPageSet. A new kind needs its own case above, or it would be read as a page set.
    default:
        intIn(o, QStringLiteral("code"), 0, 1 << 30, code);
        return std::make_unique<CReportPageSet>(code, name);
    }
}

} // namespace

QString ObjectOptionName(int option)
{
    return option >= 0 && option < 3 ? QString::fromLatin1(kObjectOptionNames[option]) : QString();
}

QString ReportTypeName(int type)
{
    return type >= 0 && type < 4 ? QString::fromLatin1(kReportTypeNames[type]) : QString();
}

QString DesignOptionName(int option)
{
    return option >= 0 && option < 3 ? QString::fromLatin1(kDesignOptionNames[option]) : QString();
}

QString ResultCaseOptionName(int option)
{
    return option >= 0 && option < rcoCount ? QString::fromLatin1(kResultCaseOptionNames[option]) : QString();
}

const CNameFilter& CReport::elementFilter(int kind) const
{
    // The function returns a reference, so an out-of-range kind needs an object that outlives the
    // call; a temporary filter would leave the caller with a dangling reference.
    static const CNameFilter kNone;
    return kind >= 0 && kind < 4 ? m_elementFilter[kind] : kNone;
}

void CReport::setElementFilter(int kind, const CNameFilter& filter)
{
    if (kind >= 0 && kind < 4)
        m_elementFilter[kind] = filter;
}

// Cases are kept by name, not by pointer, so deleting a load case leaves a name that staleCases
// can find instead of a dangling pointer. A name already listed is not added again and keeps its
// place.
void CReport::addCase(const CLoadCase& lc)
{
    if (!m_cases.contains(lc.name()))
        m_cases << lc.name();
}

bool CReport::listsCase(const CLoadCase& lc) const
{
    return m_cases.contains(lc.name());
}

// Only option 1 consults the list; with any other option every load case is included, even when
// names are listed.
bool CReport::includesCase(const CLoadCase& lc) const
{
    return m_loadCaseOption != 1 || listsCase(lc);
}

void CReport::addResultCase(const CResultCase& rc)
{
    if (!m_resultCases.contains(rc.name()))
        m_resultCases << rc.name();
}

bool CReport::listsResultCase(const CResultCase& rc) const
{
    return m_resultCases.contains(rc.name());
}

// The options fall into three groups: the list of names, the kind of result (timeType), and the
// kind of load case that owns the result. A result case without an owner is left out by the last
// group. An option without a case of its own includes everything.
bool CReport::includesResultCase(const CResultCase& rc) const
{
    const CLoadCase* owner = rc.owner();
    switch (m_resultCaseOption) {
    case rcoListed:
        return listsResultCase(rc);
    case rcoFirstOrder:
        return rc.timeType() == ertFirstOrder;
    case rcoSecondOrder:
        return rc.timeType() == ertSecondOrder;
    case rcoEnvelopes:
        return rc.timeType() == ertEnvelopeMax || rc.timeType() == ertEnvelopeMin;
    case rcoNonlinear:
        return rc.timeType() == ertNonlinear;
    case rcoResponse:
        return rc.timeType() == ertResponse;
    case rcoTimeSteps:
        return rc.timeType() == ertTimeStep;
    case rcoServiceCases:
        return owner && owner->kind() == lcService;
    case rcoStrengthCases:
        return owner && owner->isDesignStrengthCase();
    case rcoDeflectionCases:
        return owner && owner->isDesignDeflectionCase();
    default:
        return true;
    }
}

// Collects the listed names the project no longer has, load cases first. Each list is checked
// against its own kind of object, so a name can be stale as a result case while a load case of
// that name still exists.
QStringList CReport::staleCases() const
{
    QStringList stale;
    for (const QString& name : m_cases)
        if (!theProject.loadCase(name))
            stale << name;
    for (const QString& name : m_resultCases) {
        bool found = false;
        // Result cases are numbered from 1, and the null returned past the last one ends the loop.
        for (int i = 1; const CResultCase* rc = theProject.resultCase(i, true); ++i)
            if (rc->name() == name) {
                found = true;
                break;
            }
        // A name missing both as a load case and as a result case is reported once.
        if (!found && !stale.contains(name))
            stale << name;
    }
    return stale;
}

void CReport::dropStaleCases()
{
    const QStringList stale = staleCases();
    for (const QString& name : stale) {
        // The stale names come from both lists, so each is looked up again: a name that is stale
        // only as a result case must not remove a live load case from m_cases.
        if (!theProject.loadCase(name))
            m_cases.removeAll(name);
    }
    // The result cases are rebuilt from the project rather than by removing the stale names,
    // because a name may be stale only as a load case. The order is kept, and the break stops a
    // name from being added once per matching result case.
    QStringList kept;
    for (const QString& name : m_resultCases)
        for (int i = 1; const CResultCase* rc = theProject.resultCase(i, true); ++i)
            if (rc->name() == name) {
                kept << name;
                break;
            }
    m_resultCases = kept;
}

// isEqual compares reports through this object and write saves it, so a setting left out here is
// neither saved nor seen as a difference. The window filter is the exception: both handle m_filter
// separately.
QJsonObject CReport::toJson() const
{
    QJsonObject o;
    o[QStringLiteral("name")] = name();
    o[QStringLiteral("type")] = reportType();
    // Written only when set; fromJson takes a missing "grid" as false.
    if (m_showAsGrid)
        o[QStringLiteral("grid")] = true;
    o[QStringLiteral("nodes")] = nodeOption();
    QJsonArray elements, filters;
    for (int k = 0; k < 4; ++k) {
        elements.append(elementOption(k));
        filters.append(elementFilter(k).list());
    }
    o[QStringLiteral("elements")] = elements;
    o[QStringLiteral("sides")] = sideOption();
    o[QStringLiteral("nodalLoads")] = nodalLoadOption();
    // Element load kinds count from 1 but array positions from 0, so kind 1 is entry 0. fromJson
    // adds the 1 back.
    o[QStringLiteral("elementLoads")] = QJsonArray{elementLoadOption(1), elementLoadOption(2)};
    o[QStringLiteral("designGroups")] = designGroupOption();
    o[QStringLiteral("nodeFilter")] = nodeFilter().list();
    o[QStringLiteral("elementFilters")] = filters;
    o[QStringLiteral("sideFilter")] = sideFilter().list();
    o[QStringLiteral("loadCaseOption")] = loadCaseOption();
    o[QStringLiteral("loadCases")] = texts(m_cases);
    o[QStringLiteral("resultCaseOption")] = resultCaseOption();
    o[QStringLiteral("resultCases")] = texts(m_resultCases);
    QJsonArray parts;
    for (int i = 0; i < objects(); ++i)
        parts.append(partToJson(*object(i)));
    o[QStringLiteral("parts")] = parts;
    return o;
}

// Builds a new report from a definition, or returns null with the reason in why. A single
// unreadable part refuses the whole report, whereas a missing or unusable option does not.
std::unique_ptr<CReport> CReport::fromJson(const QJsonObject& o, QString& why)
{
    // A type that is missing or outside 0 to 2 leaves 1, a custom report.
    int type = 1;
    intIn(o, QStringLiteral("type"), 0, 2, type);
    auto r = std::make_unique<CReport>(o.value(QStringLiteral("name")).toString(), type);
    r->setShowAsGrid(o.value(QStringLiteral("grid")).toBool(false));
    int v = 0;
    if (intIn(o, QStringLiteral("nodes"), 0, 2, v))
        r->setNodeOption(v);
    const QJsonArray elements = o.value(QStringLiteral("elements")).toArray();
    // Entries here are clamped, while the single options are ignored when out of range: 5 under
    // "elements" becomes 2, but 5 under "nodes" keeps the new report's own option. An entry that
    // is not a number counts as 0.
    for (int k = 0; k < 4 && k < elements.size(); ++k)
        r->setElementOption(k, std::clamp(elements.at(k).toInt(), 0, 2));
    if (intIn(o, QStringLiteral("sides"), 0, 2, v))
        r->setSideOption(v);
    if (intIn(o, QStringLiteral("nodalLoads"), 0, 2, v))
        r->setNodalLoadOption(v);
    const QJsonArray elementLoads = o.value(QStringLiteral("elementLoads")).toArray();
    for (int k = 0; k < 2 && k < elementLoads.size(); ++k)
        r->setElementLoadOption(k + 1, std::clamp(elementLoads.at(k).toInt(), 0, 2));
    if (intIn(o, QStringLiteral("designGroups"), 0, 2, v))
        r->setDesignGroupOption(v);
    r->setNodeFilter(CNameFilter(o.value(QStringLiteral("nodeFilter")).toString()));
    const QJsonArray filters = o.value(QStringLiteral("elementFilters")).toArray();
    for (int k = 0; k < 4 && k < filters.size(); ++k)
        r->setElementFilter(k, CNameFilter(filters.at(k).toString()));
    r->setSideFilter(CNameFilter(o.value(QStringLiteral("sideFilter")).toString()));
    if (intIn(o, QStringLiteral("loadCaseOption"), 0, 1, v))
        r->setLoadCaseOption(v);
    // The names are taken as they stand, without looking them up in the project; staleCases
    // reports those that do not exist there.
    r->m_cases = textsOf(o.value(QStringLiteral("loadCases")));
    if (intIn(o, QStringLiteral("resultCaseOption"), 0, rcoCount - 1, v))
        r->setResultCaseOption(v);
    r->m_resultCases = textsOf(o.value(QStringLiteral("resultCases")));
    const QJsonValue parts = o.value(QStringLiteral("parts"));
    // An empty list is accepted and gives a report without parts; only a missing list or another
    // kind of value is refused.
    if (!parts.isArray()) {
        why = QStringLiteral("a report without its list of report parts");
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

// The cast gives null for data that is not a report, and the test of o must come first because the
// later terms dereference it.
bool CReport::isEqual(const CData& other) const
{
    const auto* o = dynamic_cast<const CReport*>(&other);
    return o && CData::isEqual(other) && m_filter == o->m_filter && toJson() == o->toJson();
}

// The order is the file format: base data, version, definition as compact JSON text, window
// filter. read must take them in the same order.
void CReport::write(obfstream& out) const
{
    CData::write(out);
    writeVersion(out, 1);
    out << QString::fromUtf8(QJsonDocument(toJson()).toJson(QJsonDocument::Compact));
    m_filter.write(out);
}

// The definition and filter are first read into local objects and copied only when both succeed,
// so a failure there leaves this report's parts, options and filter as they were. The base data
// has already been read by then.
bool CReport::read(ibfstream& in)
{
    if (!CData::read(in) || readVersion(in, 1) < 1)
        return false;
    QString text;
    in >> text;
    if (!in)
        return false;
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &error);
    QString why;
    // A JSON syntax error, a document that is not an object and a definition fromJson refuses all
    // end as a null report. The reason in why goes no further; the caller sees only the failed
    // read.
    std::unique_ptr<CReport> read =
        error.error == QJsonParseError::NoError && doc.isObject() ? fromJson(doc.object(), why) : nullptr;
    CWindowFilter filter{wtReport};
    if (!read || !filter.read(in)) {
        // The text itself may have been read without trouble, so the stream is marked failed here
        // to let whoever goes on reading it notice the bad definition.
        in.setFailed();
        return false;
    }
    const QString readName = name(); // CData::read's name; the definition repeats it
    copyDefinition(*read);
    m_filter = filter;
    m_current = -1;
    // Set after copyDefinition, so the name from the base data stands even if the definition
    // carries a different one.
    CData::name(readName);
    return in.good();
}
