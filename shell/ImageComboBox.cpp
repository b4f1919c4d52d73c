/*
 * Implements a combo box whose entries carry a value, an image and two colours beside their text.
 * Each row's Qt item data holds an index into parallel arrays, and entryOfRow turns a row into
 * that index for the accessors and the painting. drawEntry paints both the rows of the list,
 * through CEntryDelegate, and the closed field, through paintEvent, so the two look alike. The
 * arrays and m_count have to change together.
 */
#include "shell/ImageComboBox.h"

#include "toolkit/DlgItems.h"
#include "toolkit/ResourceIcon.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFontMetrics>
#include <QIcon>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QStyledItemDelegate>

namespace {

constexpr int kImageStrip = 249;

QColor toColor(COLORREF c)
{
    // A COLORREF holds red in its lowest byte, the reverse of Qt's order, so the parts are taken
    // out singly: 0x000000FF gives QColor(255, 0, 0).
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

// The rows of the drop-down list, drawn by the list itself.
class CEntryDelegate : public QStyledItemDelegate
{
public:
    explicit CEntryDelegate(CImageComboBox* box) : QStyledItemDelegate(box), m_box(box) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        m_box->drawEntry(*painter, option.rect, index.row(), option.state & QStyle::State_Selected);
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The 21 pixels are the indent drawEntry gives the text when images are in use; the two
        // must stay equal or long texts are cut off.
        return {QStyledItemDelegate::sizeHint(option, index).width() + (m_box->imagesUsed() ? 21 : 0),
                m_box->itemHeight()};
    }

private:
    CImageComboBox* m_box;
};

} // namespace

CImageComboBox::CImageComboBox(UINT commandId, QWidget* parent)
    : QComboBox(parent), m_commandId(commandId), m_data(0, 7, 8), m_images(0, 7, 8), m_backgrounds(0, 7, 8),
      m_textColors(0, 7, 8)
{
    setObjectName(QString::number(commandId));
    CDlgItems::setId(this, int(commandId));
    setEditable(false);
    setFont(QApplication::font("QMenu"));
    // Measured after setFont, so that the row height fits the menu font.
    m_itemHeight = QFontMetrics(font()).height() + 1;
    setItemDelegate(new CEntryDelegate(this));
}

CImageComboBox::~CImageComboBox() = default;

void CImageComboBox::enableImages()
{
    // Set before the strip is loaded: if that fails, the texts are still indented but no pictures
    // are drawn.
    m_imagesUsed = true;
    m_strip.clear();
    const QPixmap strip = LoadResourceIcon(kImageStrip).pixmap(QSize(kImageSize * kImageCount, kImageSize));
    if (strip.isNull())
        return;
    // Taken from the pixmap received, since an icon may supply a smaller one than was asked for.
    const int width = strip.width() / kImageCount;
    for (int i = 0; i < kImageCount; ++i)
        m_strip.push_back(strip.copy(i * width, 0, width, strip.height()));
    m_itemHeight = std::max(m_itemHeight, kImageSize + 1);
}

int CImageComboBox::AddItem(const QString& text, std::uint32_t data, int image, COLORREF background, COLORREF textColor)
{
    // The list row carries its own position; the caller's value stays in the entry's arrays.
    addItem(text, m_count);
    m_texts << text;
    m_data.Add(data);
    m_images.Add(image);
    m_backgrounds.Add(background);
    m_textColors.Add(textColor);
    ++m_count;
    return count() - 1;
}

void CImageComboBox::setFirstItemText(const QString& text)
{
    // Noted first, because removing row 0 changes the current index.
    const bool wasCurrent = currentIndex() == 0;
    if (count() > 0)
        removeItem(0);
    // The data 0 ties the new row to entry 0 again, so it keeps that entry's value, image and
    // colours.
    insertItem(0, text, 0);
    if (m_texts.isEmpty())
        m_texts << text;
    else
        m_texts[0] = text;
    if (wasCurrent)
        setCurrentIndex(0);
}

void CImageComboBox::ResetContent()
{
    // Zeroed before the arrays are emptied and the rows cleared, so that a row still present
    // meanwhile resolves to no entry.
    m_count = 0;
    m_texts.clear();
    m_data.RemoveAll();
    m_images.RemoveAll();
    m_backgrounds.RemoveAll();
    m_textColors.RemoveAll();
    clear();
}

// Hides QComboBox::itemData and returns the caller's value, not the index kept in the row. 0 is
// also the answer for a bad position, so it cannot be told from a stored 0.
std::uint32_t CImageComboBox::itemData(int position) const
{
    if (position < 0 || position >= count())
        return 0;
    const int entry = entryOfRow(position);
    return entry < 0 ? 0 : m_data[entry];
}

int CImageComboBox::itemImage(int position) const
{
    const int entry = entryOfRow(position);
    // -1 stands for no image, both here and in drawEntry.
    return entry < 0 ? -1 : m_images[entry];
}

COLORREF CImageComboBox::itemBackground(int position) const
{
    const int entry = entryOfRow(position);
    return entry < 0 ? RGB(255, 255, 255) : m_backgrounds[entry];
}

COLORREF CImageComboBox::itemTextColor(int position) const
{
    const int entry = entryOfRow(position);
    return entry < 0 ? RGB(0, 0, 0) : m_textColors[entry];
}

QString CImageComboBox::entryText(int position) const
{
    return position >= 0 && position < count() ? itemText(position) : QString();
}

QPixmap CImageComboBox::image(int i) const
{
    return m_imagesUsed && i >= 0 && i < int(m_strip.size()) ? m_strip[size_t(i)] : QPixmap();
}

int CImageComboBox::entryOfRow(int row) const
{
    if (row < 0 || row >= count())
        return -1;
    bool ok = false;
    // The base class has to be named: the unqualified call would reach this class's itemData,
    // which calls entryOfRow in turn.
    const int entry = QComboBox::itemData(row).toInt(&ok);
    return ok && entry >= 0 && entry < m_count ? entry : -1;
}

void CImageComboBox::drawEntry(QPainter& painter, const QRect& rect, int position, bool selected) const
{
    const int entry = entryOfRow(position);
    if (entry < 0)
        return;
    painter.save();
    const QPalette& pal = palette();
    // A selected row takes the palette's highlight colours in place of its own.
    const QColor background = selected ? pal.color(QPalette::Highlight) : toColor(m_backgrounds[entry]);
    const QColor ink = selected ? pal.color(QPalette::HighlightedText) : toColor(m_textColors[entry]);
    painter.fillRect(rect, background);
    QRect textRect = rect.translated(0, 1);
    if (m_imagesUsed)
        textRect.setLeft(textRect.left() + 21);
    painter.setPen(ink);
    painter.setFont(font());
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, itemText(position));
    if (m_imagesUsed && m_images[entry] != -1) {
        const QPixmap picture = image(m_images[entry]);
        // QRect::bottom() is the last row of pixels inside, hence the + 1: the picture stands on
        // the lower edge, and a row kImageSize + 1 high leaves one pixel free above it.
        if (!picture.isNull())
            painter.drawPixmap(rect.left(), rect.bottom() + 1 - kImageSize, picture);
    }
    painter.restore();
}

void CImageComboBox::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // Text and icon are cleared so that the style draws the frame and arrow alone; drawEntry then
    // fills the field.
    option.currentText.clear();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    // The field is highlighted when it has the focus and the list is closed; while the list is
    // open the highlight shows there. Without a current row the field stays empty.
    if (currentIndex() >= 0)
        drawEntry(painter, field, currentIndex(), hasFocus() && !view()->isVisible());
}
