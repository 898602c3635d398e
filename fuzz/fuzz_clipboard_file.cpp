// The saved-clipboard file reader: any bytes read without fault; a list that
// reads whole writes back and reads again as the same formats.
#include "editor/clipboard_file.h"
#include "fuzz_check.h"

namespace {

bool same_formats(const QList<SavedClipboardFormat>& a, const QList<SavedClipboardFormat>& b) {
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i].format != b[i].format || a[i].name != b[i].name || a[i].data != b[i].data)
            return false;
    }
    return true;
}

// A name read from UTF-16 may hold a lone surrogate, which no UTF-8 text holds.
bool utf8_safe(const QList<SavedClipboardFormat>& formats) {
    for (const SavedClipboardFormat& f : formats) {
        if (QString::fromUtf8(f.name.toUtf8()) != f.name)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const SavedClipboard read = read_saved_clipboard(bytes);
    if (!read.error.isEmpty() || !utf8_safe(read.formats))
        return 0;
    const SavedClipboard again = read_saved_clipboard(write_saved_clipboard(read.formats));
    FUZZ_CHECK(again.error.isEmpty());
    FUZZ_CHECK(same_formats(read.formats, again.formats));
    return 0;
}
