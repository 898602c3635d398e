// Comma text: any text splits without fault, and joining the fields gives a
// text that splits back to the same fields.
#include "fuzz_check.h"
#include "record/comma_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const QStringList fields = comma_split(text);
    QStringList appended{QStringLiteral("kept")};
    comma_split_into(text, appended);
    FUZZ_CHECK(appended.size() == fields.size() + 1 && appended.mid(1) == fields);
    FUZZ_CHECK(comma_split(comma_join(fields)) == fields);
    return 0;
}
