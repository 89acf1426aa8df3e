#pragma once
// A catalog and value lists of a given size, for benchmarks and load tests: every kind of catalog
// entry in realistic proportions, written as the files a site would keep.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <algorithm>

namespace vantrel::test {

// The catalog file's bytes with `entries` entries (list items, events, groups, parameters and
// values, each with its head or text lines), CR LF line ends.
inline QByteArray LargeCatalogBytes(int entries) {
    QByteArray out;
    out.reserve(qsizetype(entries) * 60);
    auto line = [&](const char* key, int number, const QByteArray& text) {
        out += key;
        out += '/';
        out += QByteArray::number(number);
        out += ' ';
        out += text;
        out += "\r\n";
    };
    // A tenth each for machines, gauges, operators and fixture positions, three tenths events,
    // the rest split between event groups, parameters and their values.
    const int tenth = entries / 10;
    const char* heads[][2] = {{"K4062", "K4063"}, {"K4072", "K4073"}, {"K4092", "K4093"}, {"K4252", "K4253"}};
    for (const auto& h : heads) {
        for (int n = 1; n <= tenth; ++n) {
            line(h[0], n, "No-" + QByteArray::number(n));
            line(h[1], n, "Catalog entry number " + QByteArray::number(n) + " of a long list");
        }
    }
    const int events = 3 * tenth;
    for (int n = 1; n <= events; ++n) {
        line("K4222", n, "Event " + QByteArray::number(n));
        line("K4223", n, "what happened before part " + QByteArray::number(n));
    }
    const int groups = entries - 4 * tenth - events;
    const int eventGroups = groups / 3, params = groups / 3, values = groups - eventGroups - params;
    for (int g = 1; g <= eventGroups; ++g) {
        line("K4220", g, "Event group " + QByteArray::number(g));
        for (int m = 0; m < 5; ++m) out += "K4221 " + QByteArray::number((g * 7 + m * 13) % events + 1) + "\r\n";
    }
    const int paramGroups = std::max(1, params / 10);
    for (int g = 1; g <= paramGroups; ++g) line("K4240", g, "Parameter group " + QByteArray::number(g));
    for (int p = 1; p <= params; ++p) {
        line("K4241", (p - 1) % paramGroups + 1, QByteArray::number(p));
        line("K4242", p, "Parameter " + QByteArray::number(p));
        line("K4243", p, "mm");
        line("K4244", p, "description of parameter " + QByteArray::number(p));
        for (int m = 0; m < 3; ++m) line("K4249", p, QByteArray::number((p * 3 + m) % std::max(1, values) + 1));
    }
    for (int v = 1; v <= values; ++v) {
        line("K4245", v, QByteArray::number(v * 10));
        line("K4246", v, "remark " + QByteArray::number(v));
    }
    return out;
}

// A catalog of about `bytes` bytes in the shape that costs the most: one machine head followed
// by nothing but machine entries without a head of their own, each repeating the one before.
inline QByteArray HeadlessCatalogBytes(qsizetype bytes) {
    QByteArray out;
    out.reserve(bytes + 32);
    out += "K4062/1 Head\r\n";
    for (int n = 1; out.size() < bytes; ++n) {
        out += "K4063/";
        out += QByteArray::number(n % 32767 + 1);
        out += " Entry\r\n";
    }
    return out;
}

// A value list of `lines` entries, CR LF line ends; every entry at most 20 characters.
inline QByteArray LargeValueListBytes(int lines) {
    QByteArray out;
    for (int n = 1; n <= lines; ++n) out += "Value entry " + QByteArray::number(n) + "\r\n";
    return out;
}

// Writes MyCatalog.dfd and the five value lists into `folder` (created when missing).
inline bool WriteLargeCatalogFolder(const QString& folder, int entries, int valueLines) {
    if (!QDir().mkpath(folder)) return false;
    auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile f(folder + u'/' + name);
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    };
    bool ok = write(QStringLiteral("MyCatalog.dfd"), LargeCatalogBytes(entries));
    for (const char* key : {"K2320", "K2401", "K2402", "K2005", "K1209"})
        ok = write(QString::fromLatin1(key) + QStringLiteral(".dat"), LargeValueListBytes(valueLines)) && ok;
    return ok;
}

}  // namespace vantrel::test
