#pragma once
// CreateAndWriteTabDelimitedFile: a report's parts created and written for a spreadsheet in one
// go, as CReport::create and CReport::writeTabDelimitedFile would, but each part written (on a
// second thread) while the next is created: a batch run's report of hundreds of megabytes is on
// disk soon after its last table is made. created(k), when given, is called on the calling thread
// once part k is created. False with the reason in error when the file could not be written.
#include <QString>

#include <functional>

class CReport;

bool CreateAndWriteTabDelimitedFile(CReport& report, const QString& path, QString* error = nullptr,
                                    bool fullPrecision = false, const std::function<void(int)>& created = {});
