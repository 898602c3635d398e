// The rating over an arbitrary database with an arbitrary search text. Input:
// one flag byte (bit 0 tasks mode, bit 1 "Search Text" on, the rest picks the
// colour filter), the search text up to the first line feed, then the file.
#include "app/db_operations.h"
#include "fuzz_check.h"
#include "search/rating.h"
#include "store/db_file.h"
#include "store/db_format.h"
#include "store/header_index.h"
#include "store/session.h"
#include "store/text_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const FuzzParts in = split_fuzz_input(data, size);
    const QString search = QString::fromUtf8(in.head);
    Session session;
    session.mode = (in.flags & 1) ? Mode::Tasks : Mode::Notes;
    session.color_filter = ColourFilter((in.flags >> 2) % 5);
    const bool search_text_on = in.flags & 2;
    LineStore loaded = LineStore::from_bytes(in.rest, default_legacy_codec);
    if (loaded.isEmpty())
        loaded.append(seed_note_header());
    session.current_database().replace_lines(std::move(loaded));
    const LineStore& db = session.current_db();

    if (session.mode == Mode::Tasks)
        reload_tasks(session, search, {}, QDate(2024, 2, 29), search, search_text_on);
    else
        reload_notes(session, search, search, search_text_on);

    FUZZ_CHECK(session.result_rows.size() <= session.header_index.size());
    // No words to look for and none to leave out: every note is listed.
    if (session.mode == Mode::Notes && session.search_words.isEmpty() &&
        session.excluded_words.isEmpty())
        FUZZ_CHECK(session.result_rows.size() == session.header_index.size());
    for (const ResultRow& r : session.result_rows) {
        FUZZ_CHECK(r.line >= 0 && r.line < db.size());
        FUZZ_CHECK(is_header_trimmed(db[r.line]));
        FUZZ_CHECK(SF_lv_ind_by_keys(session.result_rows, r.keys) >= 0);
    }
    return 0;
}
