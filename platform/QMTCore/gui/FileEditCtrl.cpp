/*
 * A line edit and a button that both lead to enter(), which reports the name through
 * fileNameEntered. They share m_edited: typing raises it, setText() and enter() lower it, so
 * finishing an edit with nothing newly typed reports nothing. A picked file is reported even when
 * its name was already shown.
 */
#include "QMTCore/gui/FileEditCtrl.h"

#include "toolkit/ModalDriver.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

CFileEditCtrl::CFileEditCtrl(QWidget* parent)
    : QWidget(parent), m_edit(new QLineEdit(this)), m_browse(new QToolButton(this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_edit, 1);
    m_browse->setText(QStringLiteral("..."));
    layout->addWidget(m_browse);
    // textEdited fires for the user's typing only; textChanged would also fire for setText() and
    // mark the program's own text as typed.
    connect(m_edit, &QLineEdit::textEdited, this, [this] { m_edited = true; });
    // Enter and leaving the field both finish the edit; only a changed text is entered.
    connect(m_edit, &QLineEdit::editingFinished, this, [this] {
        if (m_edited)
            enter();
    });
    connect(m_browse, &QToolButton::clicked, this, [this] { browse(); });
}

void CFileEditCtrl::setFilter(const QStringList& descriptionsAndPatterns)
{
    m_filter = descriptionsAndPatterns;
}

void CFileEditCtrl::setText(const QString& text)
{
    m_edit->setText(text);
    m_edited = false;
}

QString CFileEditCtrl::text() const
{
    return m_edit->text();
}

bool CFileEditCtrl::browse()
{
    QStringList filters;
    // The description is cut at " (" because the pattern is appended again: "Text Files (*.txt)"
    // would otherwise show it twice. A last description without a pattern is skipped.
    for (int i = 0; i + 1 < m_filter.size(); i += 2)
        filters << QStringLiteral("%1 (%2)").arg(m_filter[i].section(QLatin1String(" ("), 0, 0), m_filter[i + 1]);
    QFileDialog dialog(window(), QStringLiteral("Open"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(m_mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (!m_defaultSuffix.isEmpty())
        dialog.setDefaultSuffix(m_defaultSuffix);
    if (!filters.isEmpty())
        dialog.setNameFilters(filters);
    const QFileInfo current(m_edit->text());
    if (current.exists()) {
        dialog.setDirectory(current.absolutePath());
    } else if (!m_mustExist && !m_edit->text().isEmpty() && current.absoluteDir().exists()) {
        dialog.setDirectory(current.absolutePath());
        dialog.selectFile(current.fileName());
    }
    if (AfxRunModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    m_edit->setText(dialog.selectedFiles().front());
    enter();
    return true;
}

void CFileEditCtrl::enter()
{
    // Lowered before the signal: a slot that opens a message box takes the focus away, and the
    // editingFinished this causes must not enter the name again.
    m_edited = false;
    m_entered = m_edit->text();
    Q_EMIT fileNameEntered(m_entered);
}
