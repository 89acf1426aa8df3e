/*
 * Picks access keys for one level of captions. Each caption is first reduced to its plain form.
 * Markers the captions already carry then claim their keys in caption order. Captions still
 * without a key take the first free letter or digit at a word start, else any free one. All keys
 * live in one case-folded set, so "F" and "f" collide. marked rebuilds each caption from its plain
 * form.
 */
#include "lang/accesskeys.h"

#include <QSet>

namespace vantrel {

namespace {

// The position in `plain` of the character marked in `caption` ("&x"), -1 when none.
qsizetype markedPosition(const QString& caption) {
    qsizetype plainPos = 0;
    for (qsizetype i = 0; i < caption.size(); ++i, ++plainPos) {
        if (caption[i] != u'&') continue;
        // plainPos counts visible characters, so "&&" moves i twice but plainPos once. For
        // example, "A&&&B" returns 2, the index of B in "A&B".
        if (i + 1 < caption.size() && caption[i + 1] != u'&' && caption[i + 1].isLetterOrNumber()) return plainPos;
        if (i + 1 < caption.size() && caption[i + 1] == u'&') ++i;  // "&&": one visible "&"
    }
    return -1;
}

QString marked(const QString& plain, qsizetype position) {
    QString out;
    for (qsizetype i = 0; i < plain.size(); ++i) {
        if (i == position) out += u'&';
        out += plain[i];
        // Doubling a literal "&" lets WithoutAccessKey restore it. A position of -1 never matches,
        // so the caption stays unmarked.
        if (plain[i] == u'&') out += u'&';
    }
    return out;
}

QChar keyOf(QChar c) { return c.toCaseFolded(); }

}  // namespace

QString WithoutAccessKey(const QString& caption) {
    QString plain;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // "&&" is a literal "&", "&x" marks x; a lone "&" before anything else is just itself.
        if (caption[i] == u'&' && i + 1 < caption.size() && (caption[i + 1] == u'&' || caption[i + 1].isLetterOrNumber()))
            ++i;
        plain += caption[i];
    }
    return plain;
}

QStringList WithAccessKeys(const QStringList& captions) {
    QSet<QChar> taken;
    QStringList out;
    out.reserve(captions.size());
    std::vector<qsizetype> chosen(size_t(captions.size()), -1);
    QStringList plains;
    for (const QString& c : captions) plains.append(WithoutAccessKey(c));

    // Markers the captions bring keep their keys first.
    for (qsizetype n = 0; n < captions.size(); ++n) {
        const qsizetype p = markedPosition(captions[n]);
        // A marker whose key an earlier caption already took is dropped, and the next pass chooses
        // a key for that caption.
        if (p >= 0 && !taken.contains(keyOf(plains[n][p]))) {
            taken.insert(keyOf(plains[n][p]));
            chosen[size_t(n)] = p;
        }
    }
    for (qsizetype n = 0; n < captions.size(); ++n) {
        if (chosen[size_t(n)] >= 0) continue;
        const QString& plain = plains[n];
        auto usable = [&](qsizetype i) { return plain[i].isLetterOrNumber() && !taken.contains(keyOf(plain[i])); };
        qsizetype pick = -1;
        for (qsizetype i = 0; i < plain.size() && pick < 0; ++i) {
            // A word start is the first character or one after a non-letter-or-digit; "Save as"
            // offers S, then a.
            const bool wordStart = i == 0 || !plain[i - 1].isLetterOrNumber();
            if (wordStart && usable(i)) pick = i;
        }
        for (qsizetype i = 0; i < plain.size() && pick < 0; ++i)
            if (usable(i)) pick = i;
        if (pick >= 0) taken.insert(keyOf(plain[pick]));
        chosen[size_t(n)] = pick;
    }
    for (qsizetype n = 0; n < captions.size(); ++n) out.append(marked(plains[n], chosen[size_t(n)]));
    return out;
}

}  // namespace vantrel
