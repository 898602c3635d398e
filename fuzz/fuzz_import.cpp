// Import of an arbitrary file into an arbitrary database. Input: one flag byte
// (bit 0 tasks mode), the open database up to the first line feed with "|"
// standing for line breaks, then the imported file.
#include "fuzz_check.h"
#include "store/db_file.h"
#include "store/db_format.h"
#include "store/header_index.h"
#include "store/import.h"
#include "store/session.h"
#include "store/text_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const FuzzParts in = split_fuzz_input(data, size);
    Session session;
    session.mode = (in.flags & 1) ? Mode::Tasks : Mode::Notes;
    session.current_database().replace_lines(QString::fromUtf8(in.head).split(u'|'));
    const LineStore& db = session.current_db();
    const QStringList before = db;
    const LineStore imported = LineStore::from_bytes(in.rest, default_legacy_codec);

    const QDate today(2024, 2, 29);
    import_lines(session, imported, today);

    // Everything is appended, nothing of the open database is lost or moved;
    // only header lines of the imported file may change, by a "+" suffix to
    // their name, and a task pass may move a task's dates.
    FUZZ_CHECK(db.size() == before.size() + imported.size());
    for (qsizetype i = 0; i < imported.size(); ++i) {
        const QString got = db[before.size() + i];
        if (got == imported[i] || session.mode == Mode::Tasks)
            continue;
        FUZZ_CHECK(is_header_stored(imported[i]));
        const QString name = trimmed(imported[i]);
        const QStringView suffix = QStringView(got).sliced(qMin(name.size(), got.size()));
        FUZZ_CHECK(got.startsWith(name) && !suffix.isEmpty());
        FUZZ_CHECK(suffix.count(u'+') == suffix.size());
    }
    if (session.mode == Mode::Notes)
        FUZZ_CHECK(db.mid(0, before.size()) == before);
    LineStore closed = db;
    append_trailing_empty_line(closed);
    build_header_index(closed);
    return 0;
}
