#pragma once
// The error report the user sees: a stop box with one OK button, captioned
// with the application title.

#include <functional>
#include <memory>
#include <string>

#include <QString>

class QMessageBox;

namespace ui {

// The title the program goes by: the program file's name without its folder,
// cut before its first period, every character after the first in lower case
// ("/opt/bin/SAMPLE.EXE" gives "Sample").
QString ApplicationTitle(const QString& programFilePath);

// The report box for `text`, built but not shown. A NUL in the text shows
// as the replacement character, U+FFFD.
std::unique_ptr<QMessageBox> MakeErrorReportBox(const std::string& text);

// Shows the report box and waits until the user closes it.
void ShowErrorReport(const std::string& text);

// What shows the report of an error that ended a command.
using ErrorReporter = std::function<void(const std::string& text)>;

} // namespace ui
