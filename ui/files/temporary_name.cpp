#include "temporary_name.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

#include <algorithm>

namespace samplestat {

namespace {

constexpr char Prefix[] = ".samplestat-";
constexpr qsizetype NameLetters = 8;
constexpr qsizetype RandomLetters = 8;
constexpr char Letters[] = "0123456789abcdefghijklmnopqrstuv"; // 32: five bits each

QByteArray nameTag(const QByteArray& targetName) {
    return Prefix +
           QCryptographicHash::hash(targetName, QCryptographicHash::Sha256)
               .toHex()
               .left(NameLetters) +
           '-';
}

bool isLetter(char c) { return std::find(Letters, Letters + 32, c) != Letters + 32; }

} // namespace

QByteArray temporaryNameFor(const QByteArray& targetName) {
    QByteArray name = nameTag(targetName);
    quint64 random = QRandomGenerator::global()->generate64();
    for (qsizetype i = 0; i < RandomLetters; ++i, random >>= 5)
        name += Letters[random % 32];
    return name;
}

bool isTemporaryNameFor(const QByteArray& name, const QByteArray& targetName) {
    const QByteArray tag = nameTag(targetName);
    return name.size() == tag.size() + RandomLetters && name.startsWith(tag) &&
           std::all_of(name.begin() + tag.size(), name.end(), isLetter);
}

} // namespace samplestat
