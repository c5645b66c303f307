#pragma once
// The error box: the stop box, with one OK button and captioned with the
// application title, that shows the user the report of an error that ended
// a command (app/error_report.h).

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

// The error box for the report `text`, built but not shown. A NUL in the text shows
// as the replacement character, U+FFFD.
std::unique_ptr<QMessageBox> MakeErrorBox(const std::string& text);

// Shows the error box for `text` and waits until the user closes it.
void ShowErrorBox(const std::string& text);

// What shows the report of an error that ended a command.
using ErrorReporter = std::function<void(const std::string& text)>;

} // namespace ui
