#pragma once
// "About My System": shows what the program knows of the graphics hardware it draws with.
#include "toolkit/Dialog.h"

class QPlainTextEdit;

class CMySystemDialog : public CDialog
{
    Q_OBJECT

public:
    enum : int { IDC_SYSTEM_TEXT = 1000 };

    explicit CMySystemDialog(QWidget* parent = nullptr);
    ~CMySystemDialog() override;

    BOOL OnInitDialog() override;

    const QString& text() const { return m_text; }

    // The description of the OpenGL implementation of this display: vendor, renderer and version,
    // or why none could be read.
    static QString graphicsDescription();

private:
    QString m_text;
    QPlainTextEdit* m_edit = nullptr;
};
