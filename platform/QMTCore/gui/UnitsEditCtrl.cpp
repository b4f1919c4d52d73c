/*
 * Keeps two views of one entry: the text in the line edit and the exact values behind it.
 * showExact records both together; the readers use the recorded values while the text still equals
 * the recorded text, and otherwise parse it through readValue. SetValue, SetListValues and a
 * reformat on focus loss record new values, while SetupControl, ChangeUnit and SetGroup drop them.
 * setText does not raise textEdited, so userEdited reacts to the user's changes and not to those
 * made here.
 */
#include "QMTCore/gui/UnitsEditCtrl.h"

#include "toolkit/core/MessageBox.h"

#include <QLayout>

namespace {

QStringList listItems(const QString& text)
{
    QStringList items;
    // Blank items are dropped, so "1, ,2" gives the two items "1" and "2".
    for (const QString& item : text.split(QLatin1Char(',')))
        if (!item.trimmed().isEmpty())
            items << item;
    return items;
}

} // namespace

CUnitsEditCtrl::CUnitsEditCtrl(int reformat, QWidget* parent) : QLineEdit(parent), m_reformat(reformat != 0)
{
    connect(this, &QLineEdit::textEdited, this, &CUnitsEditCtrl::userEdited);
}

bool CUnitsEditCtrl::SetupControl(int id, QWidget* parent, ETUnit unit, ETUnitRange range)
{
    if (!parent)
        return false;
    const QString name = QString::number(id);
    QWidget* existing = parent->findChild<QWidget*>(name);
    if (existing && existing != this) {
        // Take the place of the edit that the dialog's layout put there.
        QWidget* host = existing->parentWidget();
        setParent(host);
        bool placed = false;
        if (host->layout()) {
            // The layout hands back the item of the replaced widget and leaves its deletion to the
            // caller. Null means that the layout did not hold the widget, and the geometry is
            // copied instead.
            if (QLayoutItem* item = host->layout()->replaceWidget(existing, this, Qt::FindChildrenRecursively)) {
                delete item;
                placed = true;
            }
        }
        if (!placed)
            setGeometry(existing->geometry());
        if (auto* edit = qobject_cast<QLineEdit*>(existing)) {
            setText(edit->text());
            setReadOnly(edit->isReadOnly());
            setAlignment(edit->alignment());
            setPlaceholderText(edit->placeholderText());
        }
        setEnabled(existing->isEnabled());
        setToolTip(existing->toolTip());
        setSizePolicy(existing->sizePolicy());
        // Puts this control directly behind the old edit in the tab chain, so it holds that
        // position once the old edit is deleted.
        QWidget::setTabOrder(existing, this);
        setVisible(!existing->isHidden());
        delete existing;
    } else if (!existing) {
        setParent(parent);
        if (parent->isVisible())
            show();
    }
    setObjectName(name);
    m_unit = unit;
    m_range = range;
    // Text taken over from the old edit has no exact value behind it and has to be parsed when it
    // is read.
    m_haveExact = false;
    return true;
}

QString CUnitsEditCtrl::textOf(double value) const
{
    return Units::showFormat(m_unit, value, sfTrim | (m_unit == unNumber ? sfNumber : sfUnit), -1);
}

void CUnitsEditCtrl::showExact(const QString& text, std::vector<double> values)
{
    setText(text);
    m_exactText = text;
    m_exactValues = std::move(values);
    m_haveExact = true;
    // Showing values ends the group state, which is why SetGroup sets its flag after calling this
    // method.
    m_group = false;
}

void CUnitsEditCtrl::SetValue(double value)
{
    ShowValueInRed(false);
    showExact(textOf(value), {value});
}

bool CUnitsEditCtrl::readValue(const QString& text, double& value, ETUnitError& error, QString& message) const
{
    value = Units::parse(m_unit, text, error, m_range);
    // The limits are tried only after the range kind has accepted the text; the value and error of
    // this second parse then replace those of the first.
    if (error == ueNone && m_limited) {
        value = Units::parseRange(m_unit, text, m_min, m_max);
        error = Units::lastParseError();
    }
    message = error == ueNone ? QString() : Units::lastParseMessage();
    return error == ueNone;
}

double CUnitsEditCtrl::GetValue()
{
    // Because the texts are compared, typing a change and then typing the old text again brings
    // the exact value back.
    if (m_haveExact && text() == m_exactText)
        return m_exactValues.empty() ? 0.0 : m_exactValues.front();
    // In list mode the first item counts: "3, 5" is read as 3.
    const QStringList items = m_list ? listItems(text()) : QStringList{text()};
    double value = 0.0;
    ETUnitError error = ueNone;
    QString message;
    if (items.isEmpty() || !readValue(items.front(), value, error, message))
        return 0.0;
    return value;
}

int CUnitsEditCtrl::HasValidData(ETUnitError* errorOut, bool report)
{
    ETUnitError error = ueNone;
    QString message;
    QStringList items;
    if (m_haveExact && text() == m_exactText) {
        // Check the exact values, not their rounded text: a value the edit was given is
        // judged as it is.
        for (double v : m_exactValues) {
            const QString unit = Units::showUnit(m_unit);
            // Seventeen significant digits are enough to write a double as text and read the same
            // number back.
            items << QString::number(Units::displayValue(m_unit, v), 'g', 17)
                    + (unit.isEmpty() ? QString() : QLatin1Char(' ') + unit);
        }
    } else {
        items = m_list ? listItems(text()) : QStringList{text()};
        // Outside list mode an entry such as "1,5" is refused here, before the parser sees it.
        if (!m_list && text().contains(QLatin1Char(','))) {
            error = ueSyntax;
            message = QStringLiteral("Please enter a single value.");
        }
    }
    if (error == ueNone && (items.isEmpty() || text().trimmed().isEmpty())) {
        error = ueEmpty;
        message = QStringLiteral("Please enter a value.");
    }
    for (const QString& item : items) {
        if (error != ueNone)
            break;
        double value = 0.0;
        readValue(item, value, error, message);
    }
    if (errorOut)
        *errorOut = error;
    m_message = message;
    if (error == ueNone)
        return 1;
    // An empty group edit still returns 0 with ueEmpty; just the message box and the change of
    // focus are held back.
    if (report && !(error == ueEmpty && m_group)) {
        AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
        setFocus();
        selectAll();
    }
    return 0;
}

void CUnitsEditCtrl::ChangeRange(double min, double max)
{
    m_limited = true;
    // The bounds may come in either order: ChangeRange(5, 2) limits the values to 2..5.
    m_min = std::min(min, max);
    m_max = std::max(min, max);
}

void CUnitsEditCtrl::ClearRange()
{
    m_limited = false;
}

void CUnitsEditCtrl::ChangeUnit(ETUnit unit)
{
    m_unit = unit;
    // The recorded values belong to the old kind, so the text that stays is parsed again under the
    // new one.
    m_haveExact = false;
}

void CUnitsEditCtrl::SetGroup()
{
    ShowValueInRed(false);
    showExact(QString(), {});
    m_haveExact = false;
    m_group = true;
}

void CUnitsEditCtrl::SetListValues(int count, const double* values)
{
    m_list = true;
    std::vector<double> exact;
    QStringList texts;
    // A null pointer or a count of 0 shows an empty list.
    for (int i = 0; values && i < count; ++i) {
        exact.push_back(values[i]);
        texts << textOf(values[i]);
    }
    ShowValueInRed(false);
    showExact(texts.join(QStringLiteral(", ")), std::move(exact));
}

int CUnitsEditCtrl::GetListValues(int maximum, double* values)
{
    if (!values || maximum <= 0)
        return 0;
    int n = 0;
    if (m_haveExact && text() == m_exactText) {
        for (double v : m_exactValues)
            if (n < maximum)
                values[n++] = v;
        return n;
    }
    for (const QString& item : listItems(text())) {
        if (n >= maximum)
            break;
        ETUnitError error = ueNone;
        QString message;
        double value = 0.0;
        if (!readValue(item, value, error, message))
            break;
        values[n++] = value;
    }
    return n;
}

void CUnitsEditCtrl::SetListMode(bool list)
{
    m_list = list;
}

void CUnitsEditCtrl::ShowValueInRed(bool red)
{
    if (red == m_red)
        return;
    m_red = red;
    if (red) {
        QPalette p = palette();
        p.setColor(QPalette::Text, Qt::red);
        setPalette(p);
    } else {
        // A default palette removes the widget's own colours, so the inherited ones apply again.
        setPalette(QPalette());
    }
}

void CUnitsEditCtrl::userEdited()
{
    m_group = false;
    ShowValueInRed(false);
}

void CUnitsEditCtrl::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // Text that still matches the recorded values is left alone, since parsing its rounded form
    // would replace the exact values with less precise ones.
    if (!m_reformat || isReadOnly() || (m_haveExact && text() == m_exactText) || text().trimmed().isEmpty())
        return;
    const QStringList items = m_list ? listItems(text()) : QStringList{text()};
    std::vector<double> values;
    QStringList texts;
    for (const QString& item : items) {
        ETUnitError error = ueNone;
        QString message;
        double value = 0.0;
        if (!readValue(item, value, error, message))
            return; // left as typed: HasValidData will say what is wrong
        values.push_back(value);
        texts << textOf(value);
    }
    const bool red = m_red;
    showExact(texts.join(QStringLiteral(", ")), std::move(values));
    ShowValueInRed(red);
}
