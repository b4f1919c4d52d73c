#pragma once
// The styles dialog of the spreadsheet grid: the grid's named styles in a list; New adds a style
// of the name typed, Modify opens Format Cells on the selected one, Delete removes it (never
// "Standard", the style every cell starts from). styles() is the result after OK.
#include "QMTCore/GridStyle.h"
#include "toolkit/Dialog.h"

#include <QMap>

class CGridStylesDlg : public CDialog
{
    Q_OBJECT

public:
    enum { IDC_STYLE_LIST = 1101, IDC_STYLE_NAME = 1102, IDC_NEW = 1103, IDC_MODIFY = 1104, IDC_DELETE = 1105 };

    CGridStylesDlg(const QMap<QString, CGridStyle>& styles, QWidget* parent = nullptr);

    BOOL OnInitDialog() override;

    const QMap<QString, CGridStyle>& styles() const { return m_styles; }

private:
    void fillList(const QString& current);
    QString selectedName() const;
    void onNew();
    void onModify();
    void onDelete();

    QMap<QString, CGridStyle> m_styles;
};
