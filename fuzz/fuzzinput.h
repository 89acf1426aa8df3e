#pragma once
// Small helpers shared by the fuzz targets: the input as Qt bytes, and taking an input apart
// into a few numbers and texts (as libFuzzer's FuzzedDataProvider does, which gcc lacks).

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace vantrel::fuzz {

// The input as bytes without a copy (valid during the call).
inline QByteArray Bytes(const uint8_t* data, size_t size) {
    return QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
}

// Reads from the front of the input; past its end every read answers 0 / empty.
class InputReader {
public:
    InputReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool empty() const { return pos_ >= size_; }
    uint8_t byte() { return pos_ < size_ ? data_[pos_++] : 0; }
    uint16_t word() { return uint16_t(byte() | (byte() << 8)); }
    // Up to n bytes.
    QByteArray take(size_t n) {
        n = std::min(n, size_ - std::min(pos_, size_));
        const QByteArray out(reinterpret_cast<const char*>(data_ + pos_), qsizetype(n));
        pos_ += n;
        return out;
    }
    // A piece whose length the next two bytes give.
    QByteArray piece() { return take(word()); }
    QByteArray rest() { return take(size_); }

private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};

// A property of the code does not hold: stop as a crash does, so that the fuzzer keeps the input.
#define VANTREL_FUZZ_CHECK(condition)                                                               \
    do {                                                                                            \
        if (!(condition)) {                                                                         \
            std::fprintf(stderr, "fuzz check failed: %s (%s:%d)\n", #condition, __FILE__, __LINE__); \
            std::abort();                                                                           \
        }                                                                                           \
    } while (false)

// A Qt application object for targets that need one (sockets, event loops); made once.
inline void EnsureCoreApplication() {
    if (QCoreApplication::instance()) return;
    static int argc = 1;
    static char name[] = "vantrel-fuzz";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
}

}  // namespace vantrel::fuzz
