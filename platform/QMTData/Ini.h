#pragma once
// The program's settings: twelve sections, each read from and written to the user scope of the
// settings store under the product key ("<product key>/Settings/<section>/<field>"). The global
// object `ini` is what every part of the program reads; the Preferences sheet edits it, keeps a
// copy to put back on Cancel and writes it on OK.
#include "QMTData/AnalysisSection.h"
#include "QMTData/ColorSection.h"
#include "QMTData/DataSection.h"
#include "QMTData/DesignSection.h"
#include "QMTData/DesktopSection.h"
#include "QMTData/FileSection.h"
#include "QMTData/FilterSection.h"
#include "QMTData/FontSection.h"
#include "QMTData/GraphicsSection.h"
#include "QMTData/ObjectColorSection.h"
#include "QMTData/ReportSection.h"
#include "QMTData/SizeSection.h"

class CIni
{
public:
    CIni() = default;

    // Reads every section; a missing value takes its default, and so does a stored value that
    // does not parse or lies outside its range (the result is then false).
    bool read(const QString& base = {});
    // Writes every section and flushes the store; false when the file could not be written.
    bool write(const QString& base = {}) const;
    // Puts back the defaults: appearance (colours, name colours, fonts, graphics, sizes, window
    // filter defaults) and behaviour (analysis, data, design, desktop, files, reports). The current
    // project path and the project folder are where the user works, not preferences, and stay.
    void restoreDefaults(bool appearance, bool behavior);

    CAnalysisSection& analysis() { return mAnalysis; }
    const CAnalysisSection& analysis() const { return mAnalysis; }
    CColorSection& color() { return mColor; }
    const CColorSection& color() const { return mColor; }
    CDataSection& data() { return mData; }
    const CDataSection& data() const { return mData; }
    CDesignSection& design() { return mDesign; }
    const CDesignSection& design() const { return mDesign; }
    CDesktopSection& desktop() { return mDesktop; }
    const CDesktopSection& desktop() const { return mDesktop; }
    CFileSection& file() { return mFile; }
    const CFileSection& file() const { return mFile; }
    CFilterSection& filter() { return mFilter; }
    const CFilterSection& filter() const { return mFilter; }
    CFontSection& font() { return mFont; }
    const CFontSection& font() const { return mFont; }
    CGraphicsSection& graphics() { return mGraphics; }
    const CGraphicsSection& graphics() const { return mGraphics; }
    CObjectColorSection& objectColors() { return mObjectColors; }
    const CObjectColorSection& objectColors() const { return mObjectColors; }
    CReportSection& report() { return mReport; }
    const CReportSection& report() const { return mReport; }
    CSizeSection& size() { return mSize; }
    const CSizeSection& size() const { return mSize; }

    bool operator==(const CIni&) const = default;

private:
    CAnalysisSection mAnalysis;
    CColorSection mColor;
    CDataSection mData;
    CDesignSection mDesign;
    CDesktopSection mDesktop;
    CFileSection mFile;
    CFilterSection mFilter;
    CFontSection mFont;
    CGraphicsSection mGraphics;
    CObjectColorSection mObjectColors;
    CReportSection mReport;
    CSizeSection mSize;
};

extern CIni& ini; // a member of the model state, QMTData/ModelState.h
