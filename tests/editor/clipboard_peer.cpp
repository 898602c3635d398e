// A second process for the X11 clipboard test: `own SET` puts a set of formats
// on the clipboard and keeps serving it until killed; `dump` prints every
// format the clipboard offers with its bytes, one "format<TAB>hex" per line.
#include "clipboard_peer_data.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <cstdio>

namespace {

int own(const QString& set) {
    auto* data = new QMimeData;
    for (const auto& [format, bytes] : peer_clipboard_formats(set))
        data->setData(format, bytes);
    QGuiApplication::clipboard()->setMimeData(data);
    std::printf("ready\n");
    std::fflush(stdout);
    return QGuiApplication::exec();
}

int dump() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data)
        return 2;
    for (const QString& format : data->formats())
        std::printf("%s\t%s\n", qPrintable(format), data->data(format).toHex().constData());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args[1] == QLatin1String("own"))
        return own(args[2]);
    if (args.size() == 2 && args[1] == QLatin1String("dump"))
        return dump();
    std::fprintf(stderr, "usage: clipboard_peer own SET | dump\n");
    return 1;
}
