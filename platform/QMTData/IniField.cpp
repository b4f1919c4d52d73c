/*
 * Moves single settings fields between memory and the user scope of the settings store, under the
 * key group/name. Apart from bytes, which asks the store itself, the reader's methods set the
 * default, take the stored value as text through fetch, and then either replace the default or
 * count a refusal. The writer stores flags, numbers and colours as text in the forms the reader
 * parses; it takes the default and range arguments only so that one field list fits all the
 * binders.
 */
#include "QMTData/IniField.h"

#include "toolkit/core/SettingsStore.h"

#include <QLocale>
#include <QSettings>
#include <QStringList>
#include <cmath>

namespace {

QString key(const QString& group, const QString& name)
{
    return group + QLatin1Char('/') + name;
}

// Gives the fewest digits that read back as the same double. A float is widened first, so 0.1f is
// stored as 0.10000000149011612, which narrows to the same float again.
QString numberText(double v)
{
    return QString::number(v, 'g', QLocale::FloatingPointShortest);
}

} // namespace

bool CIniFieldReader::fetch(const QString& name, QString& raw) const
{
    const QString k = key(mGroup, name);
    // Asked first to tell a missing key from a stored empty text: the missing one is not counted
    // as refused, the empty one goes on to the parser.
    if (!CSettingsStore::contains(ETSettingsScope::User, k))
        return false;
    const QVariant v = CSettingsStore::value(ETSettingsScope::User, k);
    // An unquoted comma in a hand-edited file reads back as a list; it is never a valid value here
    // except inside a text, where the commas are put back.
    raw = v.typeId() == QMetaType::QStringList ? v.toStringList().join(QLatin1Char(',')) : v.toString();
    return true;
}

void CIniFieldReader::flag(const QString& name, bool& field, bool def)
{
    // Set before the lookup, so every way out below leaves a valid field and the value it held
    // before never survives.
    field = def;
    QString raw;
    if (!fetch(name, raw))
        return;
    const QString t = raw.trimmed().toLower();
    if (t == QLatin1String("true") || t == QLatin1String("1"))
        field = true;
    else if (t == QLatin1String("false") || t == QLatin1String("0"))
        field = false;
    else
        ++mRefused;
}

void CIniFieldReader::integer(const QString& name, int& field, int def, int lo, int hi)
{
    field = def;
    QString raw;
    if (!fetch(name, raw))
        return;
    bool ok = false;
    const int v = raw.trimmed().toInt(&ok);
    // Both bounds are allowed and nothing is clamped: with 1 to 10, "10" is taken, while "11" and
    // "abc" are refused and leave the default.
    if (ok && v >= lo && v <= hi)
        field = v;
    else
        ++mRefused;
}

void CIniFieldReader::real(const QString& name, double& field, double def, double lo, double hi)
{
    field = def;
    QString raw;
    if (!fetch(name, raw))
        return;
    bool ok = false;
    const double v = raw.trimmed().toDouble(&ok);
    if (ok && std::isfinite(v) && v >= lo && v <= hi)
        field = v;
    else
        ++mRefused;
}

void CIniFieldReader::real(const QString& name, float& field, float def, float lo, float hi)
{
    double v = def;
    // The double v selects the other overload, so parsing, range check and refusal count stay in
    // one place.
    real(name, v, def, lo, hi);
    field = float(v);
}

void CIniFieldReader::text(const QString& name, QString& field, const QString& def, int maxLength)
{
    field = def;
    QString raw;
    if (!fetch(name, raw))
        return;
    // Too long a text is refused whole, not cut. Blanks at its ends count and are kept, unlike in
    // the other readers.
    if (maxLength >= 0 && raw.size() > maxLength)
        ++mRefused;
    else
        field = raw;
}

void CIniFieldReader::color(const QString& name, COLORREF& field, COLORREF def)
{
    field = def;
    QString raw;
    if (!fetch(name, raw))
        return;
    bool ok = false;
    const uint v = raw.trimmed().toUInt(&ok);
    // A colour is a decimal number up to 16777215 (0xFFFFFF), the form the writer's
    // QString::number gives; 16777216 or a negative number is refused.
    if (ok && v <= 0xFFFFFFu)
        field = COLORREF(v);
    else
        ++mRefused;
}

void CIniFieldReader::bytes(const QString& name, QByteArray& field)
{
    field.clear();
    const QString k = key(mGroup, name);
    if (!CSettingsStore::contains(ETSettingsScope::User, k))
        return;
    const QVariant v = CSettingsStore::value(ETSettingsScope::User, k);
    // Does not go through fetch, whose conversion to text could change the bytes; a value of
    // another type is refused and the field stays empty.
    if (v.typeId() == QMetaType::QByteArray)
        field = v.toByteArray();
    else
        ++mRefused;
}

void CIniFieldWriter::flag(const QString& name, const bool& field, bool)
{
    CSettingsStore::setValue(ETSettingsScope::User, key(mGroup, name),
                             field ? QStringLiteral("true") : QStringLiteral("false"));
}

void CIniFieldWriter::integer(const QString& name, const int& field, int, int, int)
{
    CSettingsStore::setValue(ETSettingsScope::User, key(mGroup, name), QString::number(field));
}

void CIniFieldWriter::real(const QString& name, const double& field, double, double, double)
{
    CSettingsStore::setValue(ETSettingsScope::User, key(mGroup, name), numberText(field));
}

void CIniFieldWriter::real(const QString& name, const float& field, float, float, float)
{
    CSettingsStore::setValue(ETSettingsScope::User, key(mGroup, name), numberText(field));
}

void CIniFieldWriter::text(const QString& name, const QString& field, const QString&, int)
{
    CSettingsStore::setValue(ETSettingsScope::User, key(mGroup, name), field);
}

void CIniFieldWriter::color(const QString& name, const COLORREF& field, COLORREF)
{
    CSettingsStore::setValue(ETSettingsScope::User, key(mGroup, name), QString::number(field));
}

void CIniFieldWriter::bytes(const QString& name, const QByteArray& field)
{
    CSettingsStore::setValue(ETSettingsScope::User, key(mGroup, name), field);
}

QString IniSectionGroup(const QString& base, const QString& section)
{
    const QString root = base.isEmpty() ? CSettingsStore::productKey() + QStringLiteral("/Settings") : base;
    return root + QLatin1Char('/') + section;
}

bool IniFlush()
{
    CSettingsStore::sync();
    // Asked after the sync, since QSettings may hold changes back and a failed write shows in the
    // status only then.
    return CSettingsStore::settings(ETSettingsScope::User).status() == QSettings::NoError;
}

QString IniIndexedKey(const char* prefix, int index)
{
    // Two digits are a minimum: 7 gives "07", 100 gives "100". The prefix is joined outside arg,
    // so a percent sign in it is not taken for a placeholder.
    return QString::fromLatin1(prefix) + QStringLiteral("%1").arg(index, 2, 10, QLatin1Char('0'));
}
