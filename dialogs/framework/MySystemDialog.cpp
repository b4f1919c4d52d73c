/*
 * Shows a read-only text about the display platform and its OpenGL implementation. The constructor
 * builds the controls, and the text is gathered when the dialog initialises, through a temporary
 * OpenGL context that is gone again before the text is shown.
 */
#include "dialogs/framework/MySystemDialog.h"

#include "dialogs/framework/DialogInit.h"
#include "toolkit/core/MessageBox.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

CMySystemDialog::CMySystemDialog(QWidget* parent) : CDialog(parent)
{
    UseDialogResources();
    setWindowTitle(QStringLiteral("About My System"));
    auto* layout = new QVBoxLayout(this);
    m_edit = new QPlainTextEdit(this);
    m_edit->setReadOnly(true);
    m_edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    SetDlgCtrlID(m_edit, IDC_SYSTEM_TEXT);
    layout->addWidget(m_edit);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(addButton(IDOK, QStringLiteral("OK")));
    layout->addLayout(buttons);
    resize(420, 260);
}

CMySystemDialog::~CMySystemDialog() = default;

BOOL CMySystemDialog::OnInitDialog()
{
    m_text = graphicsDescription();
    m_edit->setPlainText(m_text);
    return FALSE; // the focus stays where the dialog puts it
}

// Needs a running QGuiApplication, since it asks for the platform name and creates a surface. It
// draws nothing: the offscreen surface is there because a context must be current on some surface
// before glGetString can answer.
QString CMySystemDialog::graphicsDescription()
{
    const QString platform = QGuiApplication::platformName();
    QOpenGLContext context;
    QOffscreenSurface surface;
    surface.create();
    if (!context.create() || !surface.isValid() || !context.makeCurrent(&surface))
        return QStringLiteral("Display: %1\nOpenGL: not available on this display.").arg(platform);
    QOpenGLFunctions* gl = context.functions();
    auto text = [gl](GLenum name) {
        const auto* s = reinterpret_cast<const char*>(gl->glGetString(name));
        // glGetString can return null, which must not reach the string conversion as if it were
        // text.
        return s ? QString::fromUtf8(s) : QStringLiteral("(unknown)");
    };
    // The four values go in through one arg call, so a percent sign followed by a digit inside a
    // driver's text is not taken for a placeholder.
    const QString description =
        QStringLiteral("Display: %1\nOpenGL vendor: %2\nOpenGL renderer: %3\nOpenGL version: %4")
            .arg(platform, text(GL_VENDOR), text(GL_RENDERER), text(GL_VERSION));
    context.doneCurrent();
    return description;
}
