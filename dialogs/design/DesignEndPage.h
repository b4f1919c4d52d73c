#pragma once
// The base of the last page of the design wizards ("Complete the Creation Process"): a text and a
// picture (90); Back and Finish, and Finish is always accepted.
#include "dialogs/framework/BVPropertyPage.h"

class QLabel;

class TDesignEndPage : public CBVPropertyPage
{
    Q_OBJECT

public:
    enum : int { IDC_PICTURE = 90, IDC_TEXT = 91 };

    // bitmap: the picture's resource name (a name the library does not carry leaves it empty).
    TDesignEndPage(UINT nIDTemplate, const char* keywords, const QString& text, const QString& bitmap);

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnWizardFinish() override;

    QLabel* picture() const { return m_picture; }

private:
    QLabel* m_picture;
    QString m_bitmap;
};
