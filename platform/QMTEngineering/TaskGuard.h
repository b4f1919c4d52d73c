#pragma once
// guardedTask: runs one step of an analysis so that no exception leaves it (none may leave the
// engine's background thread, nor reach the program through the messages it sends). A lack of
// memory ends the step with TASK_NOT_ENOUGH_MEMORY_FOR_DECOMPOSITION, any other failure with
// TASK_ERROR; failure then holds the line that says why (else it is left alone).
#include "QMTEngineering/TaskError.h"

#include <QString>

#include <exception>
#include <new>

template <class Step>
ETTaskError guardedTask(Step&& step, QString& failure)
{
    try {
        return step();
    } catch (const std::bad_alloc&) {
        failure = QStringLiteral("There is not enough memory to analyse the model.");
        return TASK_NOT_ENOUGH_MEMORY_FOR_DECOMPOSITION;
    } catch (const std::exception& e) {
        failure = QStringLiteral("The analysis failed: %1").arg(QString::fromLocal8Bit(e.what()));
        return TASK_ERROR;
    } catch (...) {
        failure = QStringLiteral("The analysis failed for a reason it could not name.");
        return TASK_ERROR;
    }
}
