// SPDX-License-Identifier: GPL-3.0-or-later
// Offers texts on the clipboard one after the other, so that an end-to-end run can paste what a
// keyboard layout may not have keys for. For each text it prints "ready N" once the text is on offer
// and "served N" once a program has taken it, then offers the next; it ends after the last.
//   tirvald_e2e_clipboard TEXT...
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QStringList>

#include <cstdio>
#include <functional>
#include <utility>

namespace {

// The text, and word to the caller once a program asked for it.
class OfferedText final : public QMimeData {
public:
    OfferedText(const QString& text, std::function<void()> taken)
        : m_taken(std::move(taken)) {
        setText(text);
    }

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType type) const override {
        QVariant data = QMimeData::retrieveData(mimeType, type);
        if (m_taken && mimeType.startsWith(QLatin1String("text/plain"))) {
            // Later once this request has been answered: the next offer must not overtake it.
            QMetaObject::invokeMethod(qApp, std::exchange(m_taken, nullptr), Qt::QueuedConnection);
        }
        return data;
    }

private:
    mutable std::function<void()> m_taken;
};

} // namespace

int main(int argc, char* argv[]) {
    QGuiApplication application(argc, argv);
    const QStringList texts = application.arguments().mid(1);
    if (texts.isEmpty()) {
        std::fputs("usage: tirvald_e2e_clipboard TEXT...\n", stderr);
        return 2;
    }
    int next = 0;
    std::function<void()> offer = [&] {
        if (next == texts.size()) {
            QGuiApplication::quit();
            return;
        }
        const int index = next++;
        QGuiApplication::clipboard()->setMimeData(new OfferedText(texts[index], [&, index] {
            std::printf("served %d\n", index);
            std::fflush(stdout);
            offer();
        }));
        std::printf("ready %d\n", index);
        std::fflush(stdout);
    };
    offer();
    return QGuiApplication::exec();
}
