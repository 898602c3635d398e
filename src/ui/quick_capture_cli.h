#pragma once

#include "app/quick_capture.h"

#include <QString>

class QCommandLineParser;

// The options of one instance, the tray and the shell commands, added to the
// program's command line.
void add_at_hand_options(QCommandLineParser& parser);
// What the exit codes of the shell commands mean, for --help: a heading line
// and one indented line per code.
QString capture_exit_codes_help();
CaptureOptions capture_options(const QCommandLineParser& parser);
bool new_instance_asked(const QCommandLineParser& parser);
bool search_window_asked(const QCommandLineParser& parser);
bool new_note_asked(const QCommandLineParser& parser);

// Runs a shell command (no window, no display): through the program running
// on the data folder when there is one, else on the files. Prints what it has
// to say and returns the exit code.
int run_capture_command(const CaptureOptions& options, const QString& data_dir_option);
