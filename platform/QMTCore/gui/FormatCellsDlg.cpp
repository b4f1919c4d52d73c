/*
 * Edits a cell style and returns only the fields that differ from the one it started with. The
 * constructor completes the given style into m_start, OnInitDialog loads the controls from it, and
 * chosen() compares the controls with it. updateSample() lays that difference over m_start for the
 * preview, while OnOK() stores it in m_result once the size is valid.
 */
#include "QMTCore/gui/FormatCellsDlg.h"

#include "toolkit/core/MessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// The order has to match ETGridAlign, because the box's index is cast to and from that enum.
const char* const kAlignments[] = {"General", "Left", "Center", "Right"};
const QString kNoStyle = QStringLiteral("(none)");

} // namespace

// Values are 0xRRGGBB. The names are kept in English here and translated when the colour box is
// filled.
const QList<QPair<QString, std::uint32_t>>& CFormatCellsDlg::namedColours()
{
    static const QList<QPair<QString, std::uint32_t>> colours = {
        {QStringLiteral("Black"), 0x000000},     {QStringLiteral("Red"), 0xff0000},
        {QStringLiteral("Green"), 0x008000},     {QStringLiteral("Blue"), 0x0000ff},
        {QStringLiteral("Dark Red"), 0x800000},  {QStringLiteral("Dark Green"), 0x006400},
        {QStringLiteral("Dark Blue"), 0x000080}, {QStringLiteral("Orange"), 0xff8000},
        {QStringLiteral("Gray"), 0x808080},      {QStringLiteral("Light Gray"), 0xe6e6e6},
    };
    return colours;
}

CFormatCellsDlg::CFormatCellsDlg(const CGridStyle& start, const QStringList& styleNames, QWidget* parent)
    : CDialog(parent), m_start(CGridStyle::standard()), m_styleNames(styleNames)
{
    // The standard style fills whatever start leaves unset; the code below dereferences the fields
    // of m_start without testing them and relies on this.
    m_start.apply(start);
    setWindowTitle(tr("Format Cells"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    auto* face = new QComboBox(this);
    face->setEditable(true);
    face->addItems({QStringLiteral("Arial"), QStringLiteral("Courier New"), QStringLiteral("Times New Roman"),
                    QStringLiteral("DejaVu Sans")});
    form->addRow(tr("&Font:"), SetDlgCtrlID(face, IDC_FACE));
    auto* size = new QComboBox(this);
    size->setEditable(true);
    for (int s : {8, 9, 10, 11, 12, 14, 16, 18, 20, 24, 28, 36})
        size->addItem(QString::number(s));
    form->addRow(tr("&Size:"), SetDlgCtrlID(size, IDC_SIZE));
    auto* styles = new QHBoxLayout;
    styles->addWidget(SetDlgCtrlID(new QCheckBox(tr("&Bold"), this), IDC_BOLD));
    styles->addWidget(SetDlgCtrlID(new QCheckBox(tr("&Italic"), this), IDC_ITALIC));
    form->addRow(tr("Style:"), styles);
    auto* colour = new QComboBox(this);
    form->addRow(tr("&Color:"), SetDlgCtrlID(colour, IDC_COLOUR));
    auto* align = new QComboBox(this);
    for (const char* a : kAlignments)
        align->addItem(tr(a));
    form->addRow(tr("&Alignment:"), SetDlgCtrlID(align, IDC_ALIGN));
    form->addRow(QString(), SetDlgCtrlID(new QCheckBox(tr("&Text may float over empty cells"), this), IDC_FLOAT));
    auto* base = new QComboBox(this);
    form->addRow(tr("Based on st&yle:"), SetDlgCtrlID(base, IDC_BASE_STYLE));
    layout->addLayout(form);
    auto* sample = new QLabel(tr("AaBbCc 123.45"), this);
    sample->setMinimumHeight(48);
    sample->setFrameShape(QFrame::StyledPanel);
    layout->addWidget(SetDlgCtrlID(sample, IDC_SAMPLE));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(addButton(IDOK, tr("OK")));
    buttons->addWidget(addButton(IDCANCEL, tr("Cancel")));
    layout->addLayout(buttons);

    // Face and size can be typed as well as picked, so the sample follows their text; the fixed
    // lists need only the index.
    for (QComboBox* box : {face, size})
        connect(box, &QComboBox::currentTextChanged, this, &CFormatCellsDlg::updateSample);
    for (QComboBox* box : {colour, align})
        connect(box, &QComboBox::currentIndexChanged, this, &CFormatCellsDlg::updateSample);
    for (int id : {IDC_BOLD, IDC_ITALIC})
        connect(dlgItem<QCheckBox>(id), &QCheckBox::toggled, this, &CFormatCellsDlg::updateSample);
}

BOOL CFormatCellsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    auto* face = dlgItem<QComboBox>(IDC_FACE);
    // A face outside the short list gets an entry, so the user can return to it after trying
    // others.
    if (face->findText(*m_start.face) < 0)
        face->addItem(*m_start.face);
    face->setCurrentText(*m_start.face);
    dlgItem<QComboBox>(IDC_SIZE)->setCurrentText(QString::number(*m_start.size));
    CheckDlgButton(IDC_BOLD, *m_start.bold ? 1 : 0);
    CheckDlgButton(IDC_ITALIC, *m_start.italic ? 1 : 0);
    auto* colour = dlgItem<QComboBox>(IDC_COLOUR);
    colour->clear();
    // m_colours runs parallel to the entries of the box: an index in one is the index in the
    // other, so both are cleared and extended together.
    m_colours.clear();
    for (const auto& [name, rgb] : namedColours()) {
        colour->addItem(tr(name.toLatin1().constData()));
        m_colours << rgb;
    }
    if (!m_colours.contains(*m_start.colour)) {
        const std::uint32_t c = *m_start.colour;
        // A colour without a name gets its own entry, so that leaving the box alone keeps it:
        // 0x123456 shows as RGB(18, 52, 86).
        colour->addItem(QStringLiteral("RGB(%1, %2, %3)").arg(c >> 16).arg((c >> 8) & 0xff).arg(c & 0xff));
        m_colours << c;
    }
    colour->setCurrentIndex(int(m_colours.indexOf(*m_start.colour)));
    dlgItem<QComboBox>(IDC_ALIGN)->setCurrentIndex(int(*m_start.align));
    CheckDlgButton(IDC_FLOAT, *m_start.floatText ? 1 : 0);
    auto* base = dlgItem<QComboBox>(IDC_BASE_STYLE);
    base->clear();
    base->addItem(kNoStyle);
    for (const QString& n : m_styleNames)
        if (n != CGridStyle::standardName())
            base->addItem(n);
    base->setCurrentIndex(std::max(0, base->findText(m_start.baseStyle.value_or(kNoStyle))));
    // The signals fire only where a control's value changes, so this call makes sure that the
    // sample matches the loaded style.
    updateSample();
    return TRUE;
}

// Returns a style with just the changed fields set; an unset field means "as at the start". An
// empty face counts as unchanged. sizeOk may be null when the caller does not care whether the
// size is valid.
CGridStyle CFormatCellsDlg::chosen(bool* sizeOk) const
{
    CGridStyle s;
    const QString face = GetDlgItemText(IDC_FACE).trimmed();
    if (!face.isEmpty() && face != *m_start.face)
        s.face = face;
    bool ok = false;
    const double size = GetDlgItemText(IDC_SIZE).trimmed().toDouble(&ok);
    // "10.5" passes, while "abc" and "500" leave the size unset, so the sample keeps the starting
    // size while the user is still typing.
    ok = ok && size >= 1 && size <= 409;
    if (sizeOk)
        *sizeOk = ok;
    if (ok && size != *m_start.size)
        s.size = size;
    if ((IsDlgButtonChecked(IDC_BOLD) != 0) != *m_start.bold)
        s.bold = IsDlgButtonChecked(IDC_BOLD) != 0;
    if ((IsDlgButtonChecked(IDC_ITALIC) != 0) != *m_start.italic)
        s.italic = IsDlgButtonChecked(IDC_ITALIC) != 0;
    const int colour = dlgItem<QComboBox>(IDC_COLOUR)->currentIndex();
    // The upper bound matters while the box is being filled: the first addItem selects index 0 and
    // triggers updateSample before m_colours has its first value.
    if (colour >= 0 && colour < m_colours.size() && m_colours[colour] != *m_start.colour)
        s.colour = m_colours[colour];
    const int align = dlgItem<QComboBox>(IDC_ALIGN)->currentIndex();
    if (align >= 0 && ETGridAlign(align) != *m_start.align)
        s.align = ETGridAlign(align);
    if ((IsDlgButtonChecked(IDC_FLOAT) != 0) != *m_start.floatText)
        s.floatText = IsDlgButtonChecked(IDC_FLOAT) != 0;
    const QString base = GetDlgItemText(IDC_BASE_STYLE);
    // Going from a style to "(none)" still sets the field, to an empty name; leaving it unset
    // would mean that the base style is unchanged.
    if (base != m_start.baseStyle.value_or(kNoStyle))
        s.baseStyle = base == kNoStyle ? QString() : base;
    return s;
}

void CFormatCellsDlg::updateSample()
{
    auto* sample = dlgItem<QLabel>(IDC_SAMPLE);
    if (!sample)
        return;
    // Works on a copy, since m_start has to stay the yardstick that chosen() compares with.
    CGridStyle s = m_start;
    s.apply(chosen(nullptr));
    QFont f(s.face.value_or(QStringLiteral("Arial")));
    f.setPointSizeF(s.size.value_or(10));
    f.setBold(s.bold.value_or(false));
    f.setItalic(s.italic.value_or(false));
    sample->setFont(f);
    // Padded to six hex digits: blue, 0x0000ff, has to give "#0000ff", as "#ff" is not a colour.
    sample->setStyleSheet(QStringLiteral("color: #%1").arg(s.colour.value_or(0), 6, 16, QLatin1Char('0')));
}

void CFormatCellsDlg::OnOK()
{
    bool sizeOk = false;
    const CGridStyle s = chosen(&sizeOk);
    // The dialog stays open and m_result keeps its value until the size is valid, so a bad size is
    // not silently dropped as "unchanged".
    if (!sizeOk) {
        AfxMessageBox(tr("Enter a font size from 1 to 409 points."), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    m_result = s;
    CDialog::OnOK();
}
