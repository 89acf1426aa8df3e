#pragma once
// Reads standard input line by line without blocking the event loop: a thread of its own reads
// and posts each line to the reader's thread. The thread is left blocked in its read when the
// program ends (standard input cannot be interrupted portably); it touches nothing but its own
// file object and the posting below.

#include <QObject>
#include <memory>

namespace vantrel::hostsim {

class StdinReader final : public QObject {
    Q_OBJECT
public:
    explicit StdinReader(QObject* parent = nullptr);
    ~StdinReader() override;
    void start();

signals:
    // One line, without its line end.
    void lineRead(const QString& line);

private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
};

}  // namespace vantrel::hostsim
