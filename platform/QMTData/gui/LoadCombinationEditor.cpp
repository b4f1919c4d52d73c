/*
 * Loads the load-combination file into a plain-text editor and writes it back once the text
 * parses. RunLoadCombinationEditor picks the path, reads the text and runs the modal dialog. The
 * dialog's OnOK does the checking and saving, and any failure there returns without closing, so
 * the user keeps the edits. The result travels back through m_saved, because IDOK alone does not
 * show that a file was written.
 */
#include "QMTData/gui/LoadCombinationEditor.h"

#include "QMTCore/SafeFile.h"
#include "QMTData/Ini.h"
#include "QMTData/LoadComboManager.h"
#include "toolkit/Dialog.h"
#include "toolkit/core/MessageBox.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

class CLoadCombinationEditor : public CDialog
{
public:
    enum : int { IDC_TEXT = 1200 };

    CLoadCombinationEditor(QWidget* parent, const QString& path, const QString& text) : CDialog(parent), m_path(path)
    {
        setWindowTitle(QStringLiteral("Building Code Combinations"));
        resize(900, 600);
        auto* top = new QVBoxLayout(this);
        top->addWidget(new QLabel(QStringLiteral("The building codes and their combinations (%1):").arg(path), this));
        m_edit = new QPlainTextEdit(this);
        m_edit->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        m_edit->setLineWrapMode(QPlainTextEdit::NoWrap);
        m_edit->setPlainText(text);
        top->addWidget(SetDlgCtrlID(m_edit, IDC_TEXT), 1);
        auto* buttons = new QDialogButtonBox(this);
        SetDlgCtrlID(buttons->addButton(QDialogButtonBox::Ok), IDOK);
        SetDlgCtrlID(buttons->addButton(QDialogButtonBox::Cancel), IDCANCEL);
        top->addWidget(buttons);
        m_original = text;
    }

    bool saved() const { return m_saved; }

    // Text equal to m_original closes the dialog with IDOK but leaves m_saved false, so accepting
    // the untouched starter text creates no file.
    void OnOK() override
    {
        const QString text = m_edit->toPlainText();
        if (text == m_original) {
            CDialog::OnOK();
            return;
        }
        // The bytes parsed are the same bytes written below, so what was accepted is what is
        // saved. The parsed codes are dropped; only the verdict and the error text matter.
        const QByteArray bytes = text.toUtf8();
        std::vector<LoadCombo::Code> codes;
        QString error;
        if (!LoadCombo::Manager::parse(bytes, QFileInfo(m_path).fileName(), codes, &error)) {
            AfxMessageBox(error, MB_OK | MB_ICONEXCLAMATION);
            return;
        }
        // The conditions run left to right and stop at the first failure, so commit is reached
        // only after the write has succeeded.
        CSafeFile file(m_path);
        if (!file.open() || !file.writeAt(0, bytes.constData(), bytes.size()) || !file.commit(bytes.size())) {
            AfxMessageBox(QStringLiteral("The building code combinations could not be saved to '%1': %2")
                              .arg(m_path, file.errorString()),
                          MB_OK | MB_ICONERROR);
            return;
        }
        m_saved = true;
        CDialog::OnOK();
    }

private:
    QString m_path;
    QString m_original;
    QPlainTextEdit* m_edit;
    bool m_saved = false;
};

} // namespace

namespace LoadCombo {

bool RunLoadCombinationEditor(QWidget* application, const QString& path)
{
    const QString file = path.isEmpty() ? ini.file().loadCombinationFile : path;
    QString text;
    if (QFileInfo(file).isFile() && QFileInfo(file).size() < 16 * 1024 * 1024) {
        QFile in(file);
        if (in.open(QIODevice::ReadOnly))
            text = QString::fromUtf8(in.readAll());
    }
    if (text.isEmpty())
        text = QStringLiteral("BVLOADCOMB 1\n# Building-code load combinations (format: data/README.md).\n");
    CLoadCombinationEditor editor(application, file, text);
    // Both tests are needed: closing with OK on unchanged text also gives IDOK, and only saved()
    // tells the two apart.
    return editor.DoModal() == IDOK && editor.saved();
}

} // namespace LoadCombo
