#pragma once
// The unit-aware edit of the dialogs: it shows internal values in the user's unit and reads
// what the user typed (any unit of the kind, feet-inch forms, expressions for plain numbers)
// back into internal units, within its range kind and optional limits.
//
// A value set with SetValue (or SetListValues) is kept exactly: GetValue returns it unrounded
// as long as the user has not changed the text, so opening a dialog and pressing OK changes
// nothing. With reformat on, a valid entry is shown again in the user's unit when the edit
// loses the focus ("3 m" becomes "9.843 ft"), again keeping the exact value.
//
// Group state (SetGroup): the edit is empty because the selected objects differ; an empty
// group edit means "leave as is" and is not reported as missing.
// List mode (SetListValues, SetListMode): the text is a comma-separated list of values.
#include "QMTCore/Units.h"

#include <QLineEdit>

#include <vector>

class CUnitsEditCtrl : public QLineEdit
{
    Q_OBJECT
public:
    // reformat: 1 shows a valid entry again in the user's unit when the edit loses the focus.
    explicit CUnitsEditCtrl(int reformat = 1, QWidget* parent = nullptr);

    // Binds the control to the edit with the control id among parent's children: it takes that
    // edit's place (layout position, geometry, text, state) when there is one, else it becomes
    // parent's child with that id. The unit kind and range kind govern what it accepts.
    bool SetupControl(int id, QWidget* parent, ETUnit unit, ETUnitRange range = urAny);

    // Shows an internal value in the user's unit.
    void SetValue(double value);
    // The internal value of the text (0.0 when the text holds none).
    double GetValue();
    // Nonzero when the text holds a value (or list) of the kind within the range and limits.
    // error (may be null) receives the reason; with report set the control tells the user
    // what is wrong and takes the focus.
    int HasValidData(ETUnitError* error = nullptr, bool report = false);
    // Limits the values to min..max (internal units), on top of the range kind.
    void ChangeRange(double min, double max);
    void ClearRange();
    // Switches to another unit kind; the text stays as it is.
    void ChangeUnit(ETUnit unit);
    // Empties the edit to say that the selected objects differ.
    void SetGroup();
    bool IsGroup() const { return m_group; }
    // Shows count values as a comma-separated list (and switches list mode on).
    void SetListValues(int count, const double* values);
    // Reads up to maximum values of the list into values; returns the number read (reading
    // stops at the first item that is not a valid value).
    int GetListValues(int maximum, double* values);
    void SetListMode(bool list);
    // Shows the text in red until the user changes it.
    void ShowValueInRed(bool red = true);
    bool IsShownInRed() const { return m_red; }

    ETUnit Unit() const { return m_unit; }
    ETUnitRange Range() const { return m_range; }
    // The message of the last HasValidData that failed.
    QString LastMessage() const { return m_message; }

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    QString textOf(double value) const;
    bool readValue(const QString& text, double& value, ETUnitError& error, QString& message) const;
    void showExact(const QString& text, std::vector<double> values);
    void userEdited();

    ETUnit m_unit = unNumber;
    ETUnitRange m_range = urAny;
    bool m_reformat = true;
    bool m_limited = false;
    double m_min = 0.0;
    double m_max = 0.0;
    bool m_group = false;
    bool m_list = false;
    bool m_red = false;
    QString m_message;
    // The exact values behind the text last written by the control.
    QString m_exactText;
    std::vector<double> m_exactValues;
    bool m_haveExact = false;
};
