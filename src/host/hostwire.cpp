#include "host/hostwire.h"

#include <QtEndian>

#include <cstring>

namespace vantrel::host::wire {

namespace {

enum class Type : quint8 { Request = 1, Advise = 2, Reply = 3, Event = 4, Ack = 5 };
enum class Tag : quint8 { None = 0, Bool = 1, Int = 2, Double = 3, Text = 4, Object = 5 };

// ---- writing: QDataStream's encoding (version Qt 6.4, big-endian), appended straight
// to the frame; a QDataStream over a buffer costs a device call per field, and an event or a
// reply with a snapshot has thousands of them.

class Out {
public:
    explicit Out(QByteArray& frame) : frame_(frame), used_(frame.size()) {}
    ~Out() { frame_.resize(used_); }  // the room not written to
    Out& operator<<(quint8 v) {
        *room(1) = char(v);
        return *this;
    }
    Out& operator<<(bool v) { return *this << quint8(v ? 1 : 0); }
    Out& operator<<(quint32 v) { return big(v); }
    Out& operator<<(qint32 v) { return big(v); }
    Out& operator<<(double v) {
        quint64 bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        return big(bits);
    }
    // A null text is marked as such, as QDataStream does; otherwise its UTF-16 bytes, counted.
    Out& operator<<(const QString& v) {
        if (v.isNull()) return *this << quint32(0xffffffff);
        *this << quint32(v.size() * 2);
        qToBigEndian<char16_t>(v.utf16(), v.size(), room(v.size() * 2));
        return *this;
    }

private:
    template <class T>
    Out& big(T v) {
        qToBigEndian(v, room(sizeof(T)));
        return *this;
    }
    // n bytes to write at the end, the frame grown (doubling) when it is full.
    char* room(qsizetype n) {
        if (used_ + n > frame_.size()) frame_.resize(qMax(2 * frame_.size(), used_ + n + 64));
        char* at = frame_.data() + used_;
        used_ += n;
        return at;
    }
    QByteArray& frame_;
    qsizetype used_;
};

void Put(Out& out, const Value& v) {
    std::visit(
        [&out](const auto& x) {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, std::monostate>) out << quint8(Tag::None);
            else if constexpr (std::is_same_v<T, bool>) out << quint8(Tag::Bool) << x;
            else if constexpr (std::is_same_v<T, qint32>) out << quint8(Tag::Int) << x;
            else if constexpr (std::is_same_v<T, double>) out << quint8(Tag::Double) << x;
            else if constexpr (std::is_same_v<T, QString>) out << quint8(Tag::Text) << x;
            else out << quint8(Tag::Object) << x.handle;
        },
        v);
}

void Put(Out& out, const QList<Value>& values) {
    out << quint32(values.size());
    for (const Value& v : values) Put(out, v);
}

void Put(Out& out, const Result& r) {
    if (r.fault) {
        out << quint8(0) << r.fault->member << r.fault->reason;
    } else {
        out << quint8(1);
        Put(out, r.value);
    }
}

void Write(Out& out, const Request& m) {
    out << quint8(Type::Request) << m.id << m.handle << m.dispid << m.put;
    Put(out, m.args);
}
void Write(Out& out, const Advise& m) {
    out << quint8(Type::Advise) << m.id << m.source << m.on;
}
void Put(Out& out, const QList<Answer>& answers) {
    out << quint32(answers.size());
    for (const Answer& a : answers) {
        out << a.handle << a.dispid;
        Put(out, a.args);
        Put(out, a.result);
    }
}
void Write(Out& out, const Reply& m) {
    out << quint8(Type::Reply) << m.id;
    Put(out, m.result);
    Put(out, m.answers);
}
void Write(Out& out, const Event& m) {
    out << quint8(Type::Event) << m.id << quint8(m.kind) << m.program << m.command << m.terminationType;
    Put(out, m.answers);
}
void Write(Out& out, const Ack& m) { out << quint8(Type::Ack) << m.id; }

// ---- reading: every reader leaves the stream's status bad on a fault.

// Reads QDataStream's encoding (see Out) straight from a frame's bytes. As with a QDataStream, a
// read past the end or a corrupt field fails the stream for good: every later read gives zero.
class In {
public:
    explicit In(QByteArrayView bytes) : p_(bytes.data()), end_(bytes.data() + bytes.size()) {}
    bool ok() const { return ok_; }
    void fail() { ok_ = false; }
    qint64 left() const { return end_ - p_; }
    bool atEnd() const { return p_ == end_; }

    In& operator>>(quint8& v) { return big(v); }
    In& operator>>(bool& v) {
        quint8 b = 0;
        *this >> b;
        v = b != 0;
        return *this;
    }
    In& operator>>(quint32& v) { return big(v); }
    In& operator>>(qint32& v) { return big(v); }
    In& operator>>(double& v) {
        quint64 bits = 0;
        big(bits);
        std::memcpy(&v, &bits, sizeof v);
        return *this;
    }
    In& operator>>(QString& v) {
        quint32 bytes = 0;
        *this >> bytes;
        v = QString();
        if (!ok_ || bytes == 0xffffffff) return *this;  // the null text
        if (bytes % 2 != 0 || bytes > left()) {
            fail();
            return *this;
        }
        if (bytes == 0) {
            v = QStringLiteral("");  // empty, not null
            return *this;
        }
        v.resize(qsizetype(bytes / 2));
        qFromBigEndian<char16_t>(p_, bytes / 2, v.data());
        p_ += bytes;
        return *this;
    }

private:
    template <class T>
    In& big(T& v) {
        v = 0;
        if (!ok_ || left() < qint64(sizeof(T))) {
            fail();
            return *this;
        }
        v = qFromBigEndian<T>(p_);
        p_ += sizeof(T);
        return *this;
    }
    const char* p_;
    const char* end_;
    bool ok_ = true;
};

void Bad(In& in) { in.fail(); }

// The fewest bytes an element takes on the wire: a value is at least its tag; an answer is a
// handle, a DISPID, an argument count and a result (its flag and a tag).
constexpr qint64 kMinValueBytes = 1;
constexpr qint64 kMinAnswerBytes = 4 + 4 + 4 + 2;

// A count is bounded by the protocol's maximum and by the bytes left in the frame at the
// element's smallest size.
quint32 Count(In& in, qint64 minElementBytes, quint32 max) {
    quint32 n = 0;
    in >> n;
    if (in.ok() && (n > max || qint64(n) * minElementBytes > in.left())) Bad(in);
    return in.ok() ? n : 0;
}

Value GetValue(In& in) {
    quint8 tag = 0;
    in >> tag;
    switch (Tag(tag)) {
    case Tag::None: return {};
    case Tag::Bool: { bool b = false; in >> b; return b; }
    case Tag::Int: { qint32 i = 0; in >> i; return i; }
    case Tag::Double: { double d = 0; in >> d; return d; }
    case Tag::Text: { QString s; in >> s; return s; }
    case Tag::Object: { ObjectRef o; in >> o.handle; return o; }
    }
    Bad(in);
    return {};
}

QList<Value> GetValues(In& in) {
    QList<Value> values;
    const quint32 n = Count(in, kMinValueBytes, MaxArguments);
    values.reserve(n);
    for (quint32 i = 0; i < n && in.ok(); ++i) values.append(GetValue(in));
    return values;
}

Result GetResult(In& in) {
    quint8 ok = 0;
    in >> ok;
    Result r;
    if (ok == 1) {
        r.value = GetValue(in);
    } else if (ok == 0) {
        Fault f;
        in >> f.member >> f.reason;
        r.fault = std::move(f);
    } else {
        Bad(in);
    }
    return r;
}

QList<Answer> GetAnswers(In& in) {
    QList<Answer> answers;
    const quint32 n = Count(in, kMinAnswerBytes, MaxAnswers);
    answers.reserve(n);
    for (quint32 i = 0; i < n && in.ok(); ++i) {
        Answer a;
        in >> a.handle >> a.dispid;
        a.args = GetValues(in);
        a.result = GetResult(in);
        answers.append(std::move(a));
    }
    return answers;
}

std::optional<Message> Read(In& in) {
    quint8 type = 0;
    in >> type;
    switch (Type(type)) {
    case Type::Request: {
        Request m;
        in >> m.id >> m.handle >> m.dispid >> m.put;
        m.args = GetValues(in);
        return m;
    }
    case Type::Advise: {
        Advise m;
        in >> m.id >> m.source >> m.on;
        return m;
    }
    case Type::Reply: {
        Reply m;
        in >> m.id;
        m.result = GetResult(in);
        m.answers = GetAnswers(in);
        return m;
    }
    case Type::Event: {
        Event m;
        quint8 kind = 0;
        in >> m.id >> kind >> m.program >> m.command >> m.terminationType;
        if (kind < quint8(EventKind::ObjectExecuted) || kind > quint8(EventKind::ClosePartProgram))
            Bad(in);
        m.kind = EventKind(kind);
        m.answers = GetAnswers(in);
        return m;
    }
    case Type::Ack: {
        Ack m;
        in >> m.id;
        return m;
    }
    }
    return std::nullopt;
}

}  // namespace

QString MemberName(HostObject object, int dispid) {
    if (const MemberInfo* m = FindMember(object, dispid)) return QString::fromLatin1(m->name);
    if (object == HostObject::Commands && dispid == ItemDispid) return QStringLiteral("Item");
    return QStringLiteral("DISPID %1").arg(dispid);
}

Fault FaultOf(const HostError& error) { return Fault{error.member(), error.reason()}; }

QByteArray Encode(const Message& message) {
    QByteArray frame;
    // Replies and events carry answers: room for them at once instead of growing step by step.
    qsizetype answers = 0;
    if (const auto* r = std::get_if<Reply>(&message)) answers = r->answers.size();
    else if (const auto* e = std::get_if<Event>(&message)) answers = e->answers.size();
    frame.reserve(64 + 40 * answers);
    {
        Out out(frame);
        out << quint32(0);  // length, filled in below
        std::visit([&out](const auto& m) { Write(out, m); }, message);
    }
    qToBigEndian(quint32(frame.size() - 4), frame.data());
    return frame;
}

void FrameReader::append(const QByteArray& bytes) {
    if (failed_) return;
    // Drop what has been read before growing the buffer, so it does not grow without end.
    if (pos_ > 0 && pos_ == buffer_.size()) {
        buffer_.clear();
        pos_ = 0;
    } else if (pos_ > 4096) {
        buffer_.remove(0, pos_);
        pos_ = 0;
    }
    buffer_.append(bytes);
}

std::optional<Message> FrameReader::next() {
    if (failed_ || buffer_.size() - pos_ < 4) return std::nullopt;
    const quint32 length = qFromBigEndian<quint32>(buffer_.constData() + pos_);
    if (length == 0 || length > MaxFrameSize) {
        failed_ = true;
        return std::nullopt;
    }
    if (buffer_.size() - pos_ - 4 < qsizetype(length)) return std::nullopt;
    const QByteArray payload = QByteArray::fromRawData(buffer_.constData() + pos_ + 4, length);
    pos_ += 4 + length;
    In in(payload);
    std::optional<Message> m = Read(in);
    if (!m || !in.ok() || !in.atEnd()) {
        failed_ = true;
        return std::nullopt;
    }
    return m;
}

}  // namespace vantrel::host::wire
