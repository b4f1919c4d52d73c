#pragma once
// CImageComboBox: the drop-down lists of the command bars. Every entry carries, besides its text,
// a value of the caller's (a load case, a saved view's position, a unit style), an optional image
// of the list's image strip (resource 249, eight 16 x 16 images) and its own background and text
// colours. The list is never sorted: entries stay in the order they were added.
#include "toolkit/core/TArray.h"
#include "toolkit/core/WinTypes.h"

#include <QComboBox>
#include <QPixmap>
#include <QStringList>
#include <cstdint>
#include <vector>

class CImageComboBox : public QComboBox
{
    Q_OBJECT

public:
    static constexpr int kImageSize = 16;
    static constexpr int kImageCount = 8;

    CImageComboBox(UINT commandId, QWidget* parent = nullptr);
    ~CImageComboBox() override;

    UINT commandId() const { return m_commandId; }

    // Entries show their images from now on (the strip is loaded here).
    void enableImages();
    bool imagesUsed() const { return m_imagesUsed; }

    // Appends an entry (image -1: none) and answers its position.
    int AddItem(const QString& text, std::uint32_t data, int image = -1, COLORREF background = RGB(255, 255, 255),
                COLORREF textColor = RGB(0, 0, 0));
    // The first entry reads another text; its value, image and colours stay.
    void setFirstItemText(const QString& text);
    // Empties the list.
    void ResetContent();

    int itemCount() const { return m_count; }
    // The caller's value of the entry at a position; 0 outside the list.
    std::uint32_t itemData(int position) const;
    int itemImage(int position) const;
    COLORREF itemBackground(int position) const;
    COLORREF itemTextColor(int position) const;
    QString entryText(int position) const;
    // Image i of the strip; null when images are off or i is out of range.
    QPixmap image(int i) const;

    // The entries' height.
    int itemHeight() const { return m_itemHeight; }

    // Draws an entry into a rectangle of a painter: selected in the highlight colours, else in its
    // own; the image (when images are used) at the left edge, the text beside it.
    void drawEntry(QPainter& painter, const QRect& rect, int position, bool selected) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The entry behind a list row (the row's own position; -1 when none).
    int entryOfRow(int row) const;

    UINT m_commandId;
    int m_count = 0;
    int m_itemHeight = 17;
    QStringList m_texts;
    CTArray<std::uint32_t> m_data;
    CTArray<std::int32_t> m_images;
    CTArray<COLORREF> m_backgrounds;
    CTArray<COLORREF> m_textColors;
    bool m_imagesUsed = false;
    std::vector<QPixmap> m_strip;
};
