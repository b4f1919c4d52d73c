#pragma once
// A file-name edit with a browse button ("..."): the user types a path or picks one in an open-file
// dialog. The name counts as entered when the user presses Enter, leaves the field after changing
// it, or picks a file: fileNameEntered then tells the owner once, so that a file is read once per
// entry and never while the user is still typing.
//
// The edit itself (lineEdit()) is the control a dialog gives its id; the button sits at its right.
#include <QString>
#include <QWidget>

class QLineEdit;
class QToolButton;

class CFileEditCtrl : public QWidget
{
    Q_OBJECT

public:
    explicit CFileEditCtrl(QWidget* parent = nullptr);

    QLineEdit* lineEdit() const { return m_edit; }
    QToolButton* browseButton() const { return m_browse; }

    // The open-file dialog's filter, as pairs of description and pattern ("Text Files (*.txt)",
    // "*.txt", ...).
    void setFilter(const QStringList& descriptionsAndPatterns);
    // Whether the browse dialog offers only files that exist (the default) or also takes the name
    // of a new file (a file to be written).
    void setMustExist(bool mustExist) { m_mustExist = mustExist; }
    // The extension the browse dialog adds to a name typed without one ("std"); none by default.
    void setDefaultSuffix(const QString& suffix) { m_defaultSuffix = suffix; }
    // Shows a text without counting it as entered.
    void setText(const QString& text);
    QString text() const;

    // Runs the open-file dialog; a chosen file is shown and entered. False when cancelled.
    bool browse();

Q_SIGNALS:
    void fileNameEntered(const QString& fileName);

private:
    void enter();

    QLineEdit* m_edit;
    QToolButton* m_browse;
    QStringList m_filter;
    QString m_defaultSuffix;
    bool m_mustExist = true;
    QString m_entered;
    bool m_edited = false;
};
