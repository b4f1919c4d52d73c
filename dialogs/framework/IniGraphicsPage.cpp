/*
 * Shows the graphics settings as a slider and check boxes and stores them on Apply. Ordinary
 * switches and the slider only mark the page as modified, while the hardware and anti-aliasing
 * switches go through restartChange, which also sets the restart flag. OnInitDialog fills the
 * controls with the signals of the slider and the pixel format edit blocked, then clears both
 * flags. OnApply writes the settings, notifies the controller and, if the restart flag is set,
 * shows the message and clears the flag.
 */
#include "dialogs/framework/IniGraphicsPage.h"

#include "BVUser/Controller.h"
#include "QMTCore/gui/OpenGLFormat.h"
#include "QMTData/Ini.h"
#include "toolkit/PropertySheet.h"
#include "toolkit/core/MessageBox.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QVBoxLayout>

TIniGraphicsPage::TIniGraphicsPage()
    : TIniPage(IDD, QStringLiteral("Appearance::Graphics"), nullptr, "preferences;graphics")
{
    m_psp.dwFlags |= PSP_USEICONID;
    auto* top = new QVBoxLayout(this);
    top->addWidget(new QLabel(QStringLiteral("Graphic quality:"), this));
    m_quality = new QSlider(Qt::Horizontal, this);
    m_quality->setRange(1, 3);
    // Qt's default page step is 10, which would jump from one end of this range of 1 to 3 to the
    // other; a step of 1 also reaches the middle mark.
    m_quality->setPageStep(1);
    m_quality->setTickPosition(QSlider::TicksBelow);
    m_quality->setTickInterval(1);
    SetDlgCtrlID(m_quality, IDC_QUALITY);
    top->addWidget(m_quality);
    auto* marks = new QHBoxLayout;
    marks->addWidget(new QLabel(QStringLiteral("Low"), this));
    marks->addStretch(1);
    marks->addWidget(new QLabel(QStringLiteral("Med"), this));
    marks->addStretch(1);
    marks->addWidget(new QLabel(QStringLiteral("High"), this));
    top->addLayout(marks);
    const std::pair<int, const char*> checks[] = {
        {IDC_TRANSPARENCY, "&Transparency (allows you to see 'hidden' objects through others)"},
        {IDC_LIGHTING, "&Lighting (adds highlighting effects)"},
        {IDC_RUBBER_BAND, "&Rubber Band (must be disabled on some graphics hardware)"},
        {IDC_BLEND, "Blend result colors"},
        {IDC_TEXTURE_FONTS, "Use Texture Fonts (must be disabled on some graphics hardware)"},
        {IDC_HARDWARE, "Use hardware acceleration (if supported by video card)"},
        {IDC_ANTI_ALIASED, "Use anti-aliased text (if supported by video card)"},
    };
    for (const auto& [id, text] : checks)
        top->addWidget(SetDlgCtrlID(new QCheckBox(QString::fromLatin1(text), this), id));
    auto* pixel = new QHBoxLayout;
    pixel->addWidget(SetDlgCtrlID(new QLabel(QStringLiteral("Pixel #:"), this), IDC_PIXEL_LABEL));
    auto* format = new QLineEdit(this);
    format->setMaximumWidth(60);
    SetDlgCtrlID(format, IDC_PIXEL_FORMAT);
    pixel->addWidget(format);
    pixel->addStretch(1);
    top->addLayout(pixel);
    top->addStretch(1);

    // The hardware and anti-aliasing boxes are left out here because restartChange, mapped below,
    // marks the page as modified itself.
    for (int id :
         {int(IDC_TRANSPARENCY), int(IDC_LIGHTING), int(IDC_RUBBER_BAND), int(IDC_BLEND), int(IDC_TEXTURE_FONTS)})
        mapCommand(UINT(id), [this] { markModified(); });
    mapCommand(IDC_HARDWARE, [this] { restartChange(); });
    mapCommand(IDC_ANTI_ALIASED, [this] { restartChange(); });
    // The isCreated test keeps changes made before the page exists from asking for a restart.
    mapNotify(EN_CHANGE, IDC_PIXEL_FORMAT, [this] {
        if (isCreated())
            restartChange();
    });
    connect(m_quality, &QSlider::valueChanged, this, [this] {
        if (isCreated())
            markModified();
    });
}

// The number and its label follow the anti-aliasing box as it stands on the page, not the stored
// setting.
void TIniGraphicsPage::showPixelFormat()
{
    const bool antiAliased = IsDlgButtonChecked(IDC_ANTI_ALIASED) == BST_CHECKED;
    ShowDlgItem(IDC_PIXEL_LABEL, antiAliased);
    ShowDlgItem(IDC_PIXEL_FORMAT, antiAliased);
}

// The flag is only set here, so switching a box on and off again before Apply still leads to the
// restart message.
void TIniGraphicsPage::restartChange()
{
    markModified();
    m_restart = true;
    showPixelFormat();
}

BOOL TIniGraphicsPage::OnInitDialog()
{
    TIniPage::OnInitDialog();
    const CGraphicsSection& g = ini.graphics();
    CheckDlgButton(IDC_TRANSPARENCY, g.transparency ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_LIGHTING, g.lighting ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_RUBBER_BAND, g.rubberBand ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_BLEND, g.blendResultColors ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_TEXTURE_FONTS, g.textureFonts ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_HARDWARE, g.hardwareAcceleration ? BST_CHECKED : BST_UNCHECKED);
    const bool available = HaveOpenGLAntiAliasedText();
    // Without support the box is off whatever the setting says. The setting itself stays as it is
    // until a modified page is applied, when OnApply stores the state of the box.
    CheckDlgButton(IDC_ANTI_ALIASED, available && g.antiAliasedText ? BST_CHECKED : BST_UNCHECKED);
    EnableDlgItem(IDC_ANTI_ALIASED, available);
    ShowDlgItem(IDC_PIXEL_LABEL, TRUE);
    ShowDlgItem(IDC_PIXEL_FORMAT, TRUE);
    {
        // Without the blocker, filling in the number could count as an edit and run restartChange.
        const QSignalBlocker quiet(GetDlgItem(IDC_PIXEL_FORMAT));
        // The number is worked out from the box just set above, so the anti-aliasing box must be
        // filled first. Where anti-aliased text is not available, the format is asked for without
        // it.
        SetDlgItemText(IDC_PIXEL_FORMAT,
                       QString::asprintf("%d",
                                         GetOpenGLPixelFormat(IsDlgButtonChecked(IDC_ANTI_ALIASED) == BST_CHECKED,
                                                              g.hardwareAcceleration)));
    }
    // The number is for display only: the edit is disabled and OnApply does not read it.
    EnableDlgItem(IDC_PIXEL_FORMAT, FALSE);
    {
        const QSignalBlocker quiet(m_quality);
        m_quality->setValue(g.quality);
    }
    // Both flags are cleared after the controls are filled, so the page starts with nothing to
    // store and no restart pending.
    m_pageModified = false;
    m_restart = false;
    SetModified(FALSE);
    return TRUE;
}

BOOL TIniGraphicsPage::OnApply()
{
    CGraphicsSection& g = ini.graphics();
    // The quality is compared and stored outside the modified test, but the controller hears of it
    // only through the block below. Moving the slider marks the page as modified, so a user's
    // change reaches both.
    if (m_quality->value() != g.quality)
        g.quality = m_quality->value();
    if (m_pageModified) {
        g.transparency = IsDlgButtonChecked(IDC_TRANSPARENCY) == BST_CHECKED;
        g.lighting = IsDlgButtonChecked(IDC_LIGHTING) == BST_CHECKED;
        g.rubberBand = IsDlgButtonChecked(IDC_RUBBER_BAND) == BST_CHECKED;
        g.blendResultColors = IsDlgButtonChecked(IDC_BLEND) == BST_CHECKED;
        g.textureFonts = IsDlgButtonChecked(IDC_TEXTURE_FONTS) == BST_CHECKED;
        g.hardwareAcceleration = IsDlgButtonChecked(IDC_HARDWARE) == BST_CHECKED;
        g.antiAliasedText = IsDlgButtonChecked(IDC_ANTI_ALIASED) == BST_CHECKED;
        theController.haveNewIniValues();
        SetModified(FALSE);
        m_pageModified = false;
        // Clearing the flag after the message means that a second Apply stays quiet until one of
        // the restart switches changes again.
        if (m_restart) {
            AfxMessageBox(QStringLiteral("You must restart Brevant for some graphics changes to take effect."),
                          MB_ICONINFORMATION);
            m_restart = false;
        }
    }
    return TRUE;
}
