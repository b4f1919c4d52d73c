#pragma once
// What keeps a spectrum of the response-spectrum file from being read (CDesignSpectra::
// read_from_file answers feFormat for it), said for the user with the line where it lies.
#include <QString>

// Empty when spectrum index (from 0) of the file reads, or when the file cannot be read at all;
// otherwise, for a spectrum with fewer points than its count or with periods that do not ascend
// from 0, the reason ("Line 9: the periods of the spectrum 'Down' must ascend from 0: 1 0.3").
QString SpectrumFileProblem(const QString& path, int index);
