// The database loader and the header index: any bytes decode, split into lines
// that write back and read again as the same lines, and index to entries that
// point at header lines.
#include "fuzz_check.h"
#include "store/db_file.h"
#include "store/db_format.h"
#include "store/header_index.h"
#include "store/session.h"
#include "store/text_codec.h"

namespace {

void check_round_trip(const QStringList& lines, const QByteArray& codec) {
    QString joined;
    for (const QString& line : lines) {
        FUZZ_CHECK(!line.contains(u'\r') && !line.contains(u'\n'));
        joined += line + QLatin1String("\r\n");
    }
    QByteArray used = codec;
    const QByteArray bytes = encode_file_text(joined, used);
    FUZZ_CHECK(used == codec);
    const DecodedText again = decode_file_bytes(bytes, default_legacy_codec);
    FUZZ_CHECK(again.codec == codec);
    FUZZ_CHECK(split_db_lines(again.text) == lines);
}

// The store gives the file back byte for byte; an edit written and read
// again gives the edited lines, and the lines it did not touch keep their bytes.
void check_store(const QByteArray& bytes) {
    LineStore store = LineStore::from_bytes(bytes, default_legacy_codec);
    FUZZ_CHECK(store.encoded() == bytes);
    const LineStore untouched = store;
    if (!store.isEmpty())
        store.replace(0, QStringLiteral("edited ж 日"));
    if (store.size() > 2)
        store.removeAt(store.size() / 2);
    store.append(QStringLiteral("~^~^~^~new"));
    const LineStore again = LineStore::from_bytes(store.encoded(), default_legacy_codec);
    FUZZ_CHECK(again == store.toStringList());
    for (qsizetype i = 1; i < again.size() - 1 && i < store.size() / 2; ++i)
        FUZZ_CHECK(again.raw(i) == untouched.raw(i));
}

void check_index(const LineStore& db, const HeaderIndex& heads) {
    qsizetype header_lines = 0;
    for (const QString& line : db)
        header_lines += is_header_trimmed(line) ? 1 : 0;
    FUZZ_CHECK(heads.size() == header_lines);
    qsizetype previous = -1;
    for (const HeaderEntry& e : heads) {
        FUZZ_CHECK(e.line > previous && e.line < db.size());
        previous = e.line;
        FUZZ_CHECK(is_header_trimmed(db[e.line]));
        FUZZ_CHECK(e.header_text == header_text_of_line(db[e.line]));
        FUZZ_CHECK(e.header_text.size() <= max_header_text);
    }
}

void check_lookup(Session& session, const HeaderIndex& heads) {
    const LineStore& db = session.current_db();
    for (qsizetype i = 0; i < heads.size() && i < 64; ++i) {
        find_keys_db_beg_end_ind_by_keys(session, heads[i].keys());
        if (session.db_beg_ind < 0) {
            FUZZ_CHECK(session.db_end_ind == -1);
            continue;
        }
        FUZZ_CHECK(session.db_beg_ind <= session.db_end_ind && session.db_end_ind < db.size());
        FUZZ_CHECK(is_header_trimmed(db[session.db_beg_ind]));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const DecodedText decoded = decode_file_bytes(bytes, default_legacy_codec);
    check_round_trip(split_db_lines(decoded.text), decoded.codec);
    check_store(bytes);
    LineStore db = LineStore::from_bytes(bytes, default_legacy_codec);

    if (db.isEmpty())
        db.append(seed_note_header());
    append_trailing_empty_line(db);
    FUZZ_CHECK(db.constLast().isEmpty());
    const HeaderIndex heads = build_header_index(db);
    check_index(db, heads);

    // The recurring shift of one header, as a saved task asks for it.
    for (const QString& line : db) {
        if (is_header_trimmed(line)) {
            const HeaderIndex shifted =
                build_header_index(db, trimmed_view(line), QDate(2024, 2, 29));
            FUZZ_CHECK(shifted.size() == heads.size());
            break;
        }
    }

    Session session;
    session.notes.replace_lines(db);
    session.tasks.replace_lines(db);
    session.mode = Mode::Notes;
    check_lookup(session, heads);
    session.mode = Mode::Tasks;
    check_lookup(session, heads);
    return 0;
}
