#pragma once
// What the response spectrum tests share: a spectrum file of their own in a temporary folder, made
// the settings' spectrum file for the length of a test, and the spectrum the generator holds
// emptied before and after.
#include "QMTData/Ini.h"
#include "tools/ResponseSpectrum.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace bvtest {

class SpectrumFileFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_saved = ini.file().spectrumFile;
        m_path = m_dir.filePath(QStringLiteral("Spectrum.txt"));
        ini.file().spectrumFile = m_path;
        ResetCurrentSpectrum();
    }
    void TearDown() override
    {
        ini.file().spectrumFile = m_saved;
        ResetCurrentSpectrum();
    }
    // The spectrum file becomes these bytes.
    void write(const QByteArray& bytes)
    {
        QFile f(m_path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray contents() const
    {
        QFile f(m_path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir m_dir;
    QString m_saved;
    QString m_path;
};

} // namespace bvtest
