#pragma once
// DesnReptDlgFormat: the options of a design or tool report dialog: three label texts (the
// captions of the report's quantity columns) and eleven switches. A tool keeps one per report it
// writes; the report dialog that edits it reads the switches by their index.
#include <QString>

#include <array>

class DesnReptDlgFormat
{
public:
    static constexpr int labelCount = 3;
    static constexpr int flagCount = 11;

    // Labels and switches i from 0; an index out of range gives an empty text, false, or nothing.
    QString label(int i) const { return i >= 0 && i < labelCount ? m_labels[size_t(i)] : QString(); }
    void setLabel(int i, const QString& text)
    {
        if (i >= 0 && i < labelCount)
            m_labels[size_t(i)] = text;
    }
    bool flag(int i) const { return i >= 0 && i < flagCount && m_flags[size_t(i)]; }
    void setFlag(int i, bool on)
    {
        if (i >= 0 && i < flagCount)
            m_flags[size_t(i)] = on;
    }

    bool operator==(const DesnReptDlgFormat&) const = default;

private:
    std::array<QString, labelCount> m_labels;
    std::array<bool, flagCount> m_flags{};
};
