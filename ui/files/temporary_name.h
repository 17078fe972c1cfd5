#pragma once

#include <QByteArray>

namespace samplestat {

// The hidden file a save writes before it replaces its target, in the target's folder:
// ".samplestat-", eight letters that stand for the target's name, "-" and eight random letters.
// Its length is fixed (29 bytes), so that every name a folder takes can be saved, however long.
// Names are file names, without a folder.
QByteArray temporaryNameFor(const QByteArray& targetName);

// Whether name is one temporaryNameFor(targetName) makes.
bool isTemporaryNameFor(const QByteArray& name, const QByteArray& targetName);

} // namespace samplestat
