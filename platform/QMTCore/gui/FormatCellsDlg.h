#pragma once
// The Format Cells dialog: font face and size, bold, italic, text colour, horizontal alignment,
// floating text and the named style a cell is based on. It starts from a cell's style; style()
// answers the attributes the user changed (nothing else is set), so that applying it to a block
// changes only those.
#include "QMTCore/GridStyle.h"
#include "toolkit/Dialog.h"

#include <QStringList>

class CFormatCellsDlg : public CDialog
{
    Q_OBJECT

public:
    enum {
        IDC_FACE = 1001,
        IDC_SIZE = 1002,
        IDC_BOLD = 1003,
        IDC_ITALIC = 1004,
        IDC_COLOUR = 1005,
        IDC_ALIGN = 1006,
        IDC_FLOAT = 1007,
        IDC_BASE_STYLE = 1008,
        IDC_SAMPLE = 1009,
    };

    // start: a style with every attribute set (a cell's effective style); styleNames: the grid's
    // named styles.
    CFormatCellsDlg(const CGridStyle& start, const QStringList& styleNames, QWidget* parent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;

    const CGridStyle& style() const { return m_result; }

    // The colours the colour list offers, by name.
    static const QList<QPair<QString, std::uint32_t>>& namedColours();

private:
    void updateSample();
    CGridStyle chosen(bool* sizeOk) const;

    CGridStyle m_start;
    QStringList m_styleNames;
    CGridStyle m_result;
    QList<std::uint32_t> m_colours; // of the colour list's entries
};
