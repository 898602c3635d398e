#pragma once

#include <QFile>
#include <QString>

// The largest database file the program opens. Its bytes are held in memory
// as read, with 16 bytes per line beside them; a save streams them out.
inline constexpr qint64 max_db_file_bytes = 1'000'000'000;

// Opening a file the program is about to read whole (a database, the
// settings): only ordinary files, and only sizes it can hold.

enum class ReadOpen {
    Opened,
    Missing, // nothing at the path, not even a dangling link
    Refused, // a folder, a pipe, a device, a socket, or too large: never read
    Failed,  // the file is there but could not be opened
};

struct ReadOpenResult {
    ReadOpen status = ReadOpen::Missing;
    QString message; // names the file and says why, for Refused and Failed
};

// Opens `path` unbuffered for reading into `file`. The file's type and size
// are checked before it is opened and again on what was opened, and the open
// itself never waits, so a pipe with no writer or a device cannot hang the
// program, not even when one is swapped in between the checks.
ReadOpenResult open_for_reading(QFile& file, const QString& path, qint64 max_bytes);

// A size as the messages give it: "2.1 GB", or "15.0 MB" below a gigabyte.
QString size_for_people(qint64 bytes);
