#include "stdinreader.h"

#include <QFile>
#include <mutex>
#include <thread>

namespace vantrel::hostsim {

// What the reading thread shares with the reader: the reader, until it is destroyed.
struct StdinReader::Shared {
    std::mutex mutex;
    StdinReader* target = nullptr;

    void post(const QByteArray& bytes) {
        QString line = QString::fromLocal8Bit(bytes);
        while (line.endsWith(u'\n') || line.endsWith(u'\r')) line.chop(1);
        const std::lock_guard lock(mutex);
        if (target)
            QMetaObject::invokeMethod(
                target, [t = target, line] { emit t->lineRead(line); }, Qt::QueuedConnection);
    }
};

StdinReader::StdinReader(QObject* parent) : QObject(parent), shared_(std::make_shared<Shared>()) {
    shared_->target = this;
}

StdinReader::~StdinReader() {
    const std::lock_guard lock(shared_->mutex);
    shared_->target = nullptr;
}

void StdinReader::start() {
    std::thread([shared = shared_] {
        // Unbuffered reads of the descriptor: no C stream lock is held while waiting, so the
        // program can end while this thread waits.
        QFile in;
        if (!in.open(0, QIODevice::ReadOnly | QIODevice::Unbuffered)) return;
        for (;;) {
            const QByteArray line = in.readLine();
            if (line.isEmpty()) return;  // end of input
            shared->post(line);
        }
    }).detach();
}

}  // namespace vantrel::hostsim
